// Says that it ran, and nothing else: scripts/wine-starts.sh starts it thousands of times to
// count the starts that Wine let fail before a program ran.
#include <cstdio>

int main() {
  std::puts("ran");
  return 0;
}

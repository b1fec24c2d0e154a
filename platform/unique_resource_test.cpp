/*
 * Checks when UniqueResource closes a handle, using close functions that only record what they are
 * given. The records are globals, because the close function is a template argument and can carry
 * no state, so each test clears them first. Inner scopes make the destructors run before the last
 * expectations.
 */
#include "platform/unique_resource.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vesk {
namespace {

std::vector<int> closed;
void closeIt(int value) { closed.push_back(value); }
using Owner = UniqueResource<int, &closeIt, -1>;

TEST(UniqueResource, ClosesWhatItOwnsOnceAndNothingElse) {
  closed.clear();
  {
    Owner none;
    Owner alsoNone(-1);
    EXPECT_FALSE(none);
    EXPECT_FALSE(alsoNone);
    Owner zero(0);  // a real descriptor: only -1 means none here
    EXPECT_TRUE(zero);
  }
  EXPECT_EQ(closed, std::vector<int>{0});

  closed.clear();
  {
    Owner a(7);
    Owner b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 7);
    Owner c(8);
    c = std::move(b);  // 8 goes, 7 stays with c
    EXPECT_EQ(closed, std::vector<int>{8});
    c.reset(9);
    EXPECT_EQ(closed, (std::vector<int>{8, 7}));
    // After the release c holds -1, and a and b were emptied by their moves, so the end of the
    // scope closes nothing more.
    EXPECT_EQ(c.release(), 9);
    EXPECT_FALSE(c);
  }
  EXPECT_EQ(closed, (std::vector<int>{8, 7}));  // the released one is the caller's
}

// A window is still named by its owner while it is being destroyed; owning what one already
// owns closes nothing.
void closeWatched(int value);
using WatchedOwner = UniqueResource<int, &closeWatched, -1>;
// Lets the close function look into the owner that is calling it; must be set before anything is
// closed.
WatchedOwner* watched = nullptr;
std::vector<int> seenWhileClosing;
void closeWatched(int value) {
  closed.push_back(value);
  seenWhileClosing.push_back(watched->get());
}

TEST(UniqueResource, AHandleBeingClosedIsStillItsOwners) {
  closed.clear();
  seenWhileClosing.clear();
  {
    WatchedOwner owner(5);
    watched = &owner;
    owner.reset(6);
    EXPECT_EQ(owner.get(), 6);
    // The value is unchanged, so 6 stays open and is closed once, by the destructor.
    owner.reset(owner.get());
    EXPECT_EQ(owner.get(), 6);
    EXPECT_EQ(closed, std::vector<int>{5});
  }
  // Cleared only after the scope, since the destructor's close of 6 still reads through it.
  watched = nullptr;
  EXPECT_EQ(closed, (std::vector<int>{5, 6}));
  EXPECT_EQ(seenWhileClosing, (std::vector<int>{5, 6}));
}

std::vector<const char*> freed;
void freeIt(const char* p) { freed.push_back(p); }

TEST(UniqueResource, PointersAreNoneWhenNull) {
  freed.clear();
  static const char text[] = "x";
  {
    // With the default Invalid of 0, none means the null pointer.
    UniqueResource<const char*, &freeIt> none;
    UniqueResource<const char*, &freeIt> some(text);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(some);
  }
  EXPECT_EQ(freed, std::vector<const char*>{text});
}

}  // namespace
}  // namespace vesk

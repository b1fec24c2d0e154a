// Stands in for a system DLL that imports another DLL by its name alone ("vesk_planted.dll"):
// copied into the system's folder, it shows where the loader looks for what it needs.
#include <windows.h>

extern "C" __declspec(dllimport) int veskPlantedLoaded();

extern "C" __declspec(dllexport) int veskNeedsPlanted() { return veskPlantedLoaded(); }

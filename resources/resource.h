#pragma once
// Resource ids shared by the .rc and the code that loads them.

// The program icon; the lowest icon id, so Explorer shows it for the file.
#define VESK_IDI_PROGRAM 1

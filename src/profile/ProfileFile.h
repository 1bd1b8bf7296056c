#pragma once
// The profile files in the user data folder: pro.dct (12 slots of one ProfileRecord each) and curid.dct
// (the id of the current profile). Both are written whole or not at all.

#include <cstdint>
#include <string>

inline constexpr int kProfileFileSize = 12 * 56256; // 675072
inline constexpr int kCurrentIdFileSize = 4;

// Loads pro.dct into the profile list (replacing what it held) and returns the number of profiles found;
// 0 on any failure. A file that cannot be opened empties the list. A file of the wrong size gives the whole
// records at its start and is first kept beside itself as pro.dct.damaged (see TakeDamagedProfileNotice).
int ReadProfileFile();
// The text that tells the user a damaged pro.dct was read and kept, once; empty when there is none.
std::wstring TakeDamagedProfileNotice();
// Writes the first 12 records of the list to pro.dct, the rest of the slots zero. A failure is logged and
// told to the user (ReportSaveFailure); the result is always 1.
int SaveProfileFile();
// The id kept in curid.dct, or 0 when the file cannot be opened or holds fewer than 4 bytes.
uint32_t ReadCurrentId();
// Writes the current record's id to curid.dct (a failure is told to the user); nothing without a current
// record.
void WriteCurrentId();
// The save point of the main window: SaveProfileFile, then WriteCurrentId.
void SaveProfileStore();

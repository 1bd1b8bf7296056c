#pragma once
// The start-up steps that reach into other parts of the program (sensor table, UI texts, menu library),
// gathered so the application object reads as the sequence it is.

enum class StartupTextId { Title, Version, Mutex };

void BuildStartupSensorTable();
void LoadStartupTexts(const wchar_t* path);
// The text of tc_title, tc_version or tc_mutex ("" when the text file has none).
const wchar_t* StartupText(StartupTextId id);
void LoadStartupMenuLibrary();

; Per-user installer for Tessel: no administrator rights, installs into the user's
; %LOCALAPPDATA%\Programs\Tessel, adds a Start-menu shortcut and an entry in Apps & features.
; The uninstaller removes exactly the installed files and keeps the user's profiles and macros.
; A check box (off unless chosen; /STARTWITHWINDOWS=1 on a silent install) adds the per-user Run entry
; that starts Tessel into the tray; the uninstaller removes it.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DCOPYRIGHT=<line> -DRELEASE_DIR=<release folder>
;          -DLISTS_DIR=<folder of the generated lists> -DART_DIR=<folder of welcome.bmp and header.bmp>
;          -DOUTFILE=<setup.exe> Tessel.nsi
; (the build's target "packages" runs it; see packaging/CMakeLists.txt)

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION
  !error "define VERSION, RELEASE_DIR, LISTS_DIR, ART_DIR, OUTFILE and COPYRIGHT"
!endif
!include "${LISTS_DIR}\size.nsh"

!define PRODUCT "Tessel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessel"
; The program's per-user data folder (appdir in cfg.ini): profiles, macros, language choice.
!define USER_DATA "$LOCALAPPDATA\Tessel"
; The Run entry of "Start with Windows" (the program reads and writes the same value).
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tessel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define MUI_ICON "${RELEASE_DIR}\appico.ico"
!define MUI_UNICON "${RELEASE_DIR}\appico.ico"
; The program's own pictures on the first and last pages and in the page headers, for both directions.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ART_DIR}\welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${ART_DIR}\welcome.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${ART_DIR}\header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${ART_DIR}\header.bmp"
!define MUI_ABORTWARNING
; The language prompt is titled with the program (not the generic "Installer Language"), and the choice
; is kept so the uninstaller speaks the same language without asking again.
!define MUI_LANGDLL_WINDOWTITLE "${PRODUCT} ${VERSION}"
!define MUI_LANGDLL_INFO "Please select a language. / Bitte wählen Sie eine Sprache. / 请选择语言。"
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tessel.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_WELCOME
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(KeptUserData)"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString KeptUserData ${LANG_ENGLISH} "${PRODUCT} has been removed from your computer.$\r$\n$\r$\nYour profiles, macros and settings were kept in ${USER_DATA}, so a new installation finds them again. Delete that folder to remove them too."
LangString KeptUserData ${LANG_GERMAN} "${PRODUCT} wurde von Ihrem Computer entfernt.$\r$\n$\r$\nIhre Profile, Makros und Einstellungen bleiben in ${USER_DATA} erhalten, damit eine neue Installation sie wiederfindet. Löschen Sie diesen Ordner, um auch sie zu entfernen."
LangString KeptUserData ${LANG_SIMPCHINESE} "${PRODUCT} 已从您的计算机中删除。$\r$\n$\r$\n您的配置文件、宏和设置保留在 ${USER_DATA} 中，重新安装后即可再次使用。如需一并删除，请删除该文件夹。"

LangString AskEndRunning ${LANG_ENGLISH} "${PRODUCT} is running. It will be closed (your settings are saved) before its files are replaced or removed."
LangString AskEndRunning ${LANG_GERMAN} "${PRODUCT} läuft. Es wird geschlossen (Ihre Einstellungen werden gespeichert), bevor seine Dateien ersetzt oder entfernt werden."
LangString AskEndRunning ${LANG_SIMPCHINESE} "${PRODUCT} 正在运行。替换或删除其文件之前将关闭它（您的设置会被保存）。"
LangString StillRunning ${LANG_ENGLISH} "${PRODUCT} did not close. Please end it yourself, then run this again."
LangString StillRunning ${LANG_GERMAN} "${PRODUCT} wurde nicht geschlossen. Bitte beenden Sie es selbst und starten Sie diesen Vorgang erneut."
LangString StillRunning ${LANG_SIMPCHINESE} "${PRODUCT} 未能关闭。请先自行退出，然后再次运行。"

; A running copy of the program holds its files open. It is asked to end through its own Exit command
; (the tray menu's, which saves the profiles first); its main window is a dialog titled by cfg.ini's Title.
!define TESSEL_EXIT_COMMAND 24577
!define PROCESS_SYNCHRONIZE 0x00100000

!macro END_RUNNING_COPY UN
Function ${UN}EndRunningCopy
  FindWindow $0 "#32770" "${PRODUCT}"
  StrCmp $0 0 done
  IfSilent end_it
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(AskEndRunning)" IDOK end_it
  Abort
end_it:
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
  System::Call 'kernel32::OpenProcess(i ${PROCESS_SYNCHRONIZE}, i 0, i r1) p .r2'
  SendMessage $0 ${WM_COMMAND} ${TESSEL_EXIT_COMMAND} 0 /TIMEOUT=5000
  ; Its files stay open until the process has ended, not only its window.
  StrCpy $3 0
  StrCmp $2 0 +2
  System::Call 'kernel32::WaitForSingleObject(p r2, i 20000) i .r3'
  StrCmp $2 0 +2
  System::Call 'kernel32::CloseHandle(p r2)'
  FindWindow $0 "#32770" "${PRODUCT}"
  StrCmp $0 0 0 still_running
  StrCmp $3 0 done
still_running:
  IfSilent +2
  MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)"
  Abort
done:
FunctionEnd
!macroend
!insertmacro END_RUNNING_COPY ""
!insertmacro END_RUNNING_COPY "un."

LangString StartWithWindows ${LANG_ENGLISH} "Start with Windows"
LangString StartWithWindows ${LANG_GERMAN} "Mit Windows starten"
LangString StartWithWindows ${LANG_SIMPCHINESE} "随 Windows 启动"

Section "Tessel" SecProgram
  SectionIn RO
  SetShellVarContext current
  !include "${LISTS_DIR}\install-files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Tessel.exe" "" "$INSTDIR\Tessel.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tessel.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_SIZE_KB}
SectionEnd

; Off unless the user ticks it: Tessel then starts into the tray when the user logs on.
Section /o "$(StartWithWindows)" SecStartWithWindows
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\Tessel.exe" --tray'
  DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "${PRODUCT}"
SectionEnd

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTWITHWINDOWS=" $R1
  ${IfNot} ${Errors}
  ${AndIf} $R1 == "1"
    !insertmacro SelectSection ${SecStartWithWindows}
  ${EndIf}
  Call EndRunningCopy
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  Call un.EndRunningCopy
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${LISTS_DIR}\uninstall-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "${PRODUCT}"
  ; ${USER_DATA} (profiles, macros, lang.ini) is left alone on purpose.
SectionEnd

; Installer of the Windows build. scripts/windows/build.sh runs it as
;   makensis -INPUTCHARSET UTF8 -DVERSION=<project version> -DSTAGE=<portable folder>
;            -DOUTFILE=<installer path> installer.nsi
; It copies the portable folder to Program Files, adds shortcuts in the Start menu and on the
; desktop, and registers an uninstaller in the system's list of programs.
Unicode true
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "VERSION not given"
!endif
!ifndef STAGE
  !error "STAGE not given"
!endif
!ifndef FILE_LIST
  !error "FILE_LIST not given"
!endif
!ifndef OUTFILE
  !define OUTFILE "math-practice-${VERSION}-setup.exe"
!endif

!define APP_NAME "数学练习题生成工具"
!define APP_EXE "math-practice.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice"

!include "MUI2.nsh"
!include "x64.nsh"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\math-practice"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "math-practice developers"

!define MUI_ICON "${STAGE}\share\math-practice\icon.ico"
!define MUI_UNICON "${STAGE}\share\math-practice\icon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Shortcuts and the uninstaller entry are for every user of the machine.
Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${APP_NAME} 需要 64 位 Windows。"
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "install"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Shortcuts start the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" "$INSTDIR\${APP_EXE}" 0
  CreateShortCut "$DESKTOP\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" "$INSTDIR\${APP_EXE}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "math-practice developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; Sheet files (*.mpsheet) open in the program on a double-click.
  WriteRegStr HKLM "Software\Classes\.mpsheet" "" "MathPractice.Sheet"
  WriteRegStr HKLM "Software\Classes\MathPractice.Sheet" "" "数学练习单"
  WriteRegStr HKLM "Software\Classes\MathPractice.Sheet\DefaultIcon" "" "$INSTDIR\${APP_EXE},0"
  WriteRegStr HKLM "Software\Classes\MathPractice.Sheet\shell\open\command" "" '"$INSTDIR\${APP_EXE}" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "uninstall"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  Delete "$DESKTOP\${APP_NAME}.lnk"
  ; Only what the installer put there; the folder goes when nothing else is left in it.
  !include "${FILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The file type, only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.mpsheet" ""
  ${If} $0 == "MathPractice.Sheet"
    DeleteRegKey HKLM "Software\Classes\.mpsheet"
  ${EndIf}
  DeleteRegKey HKLM "Software\Classes\MathPractice.Sheet"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

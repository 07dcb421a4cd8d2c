; Installer of the Windows build. scripts/windows/build.sh runs it as
;   makensis -INPUTCHARSET UTF8 -DVERSION=<project version> -DSTAGE=<portable folder>
;            -DFILE_LIST=<uninstall list> -DLICENSE_FILE=<LICENSE> -DOUTFILE=<installer path>
;            [-DSIDE_IMAGE=<welcome page picture>] installer.nsi
; It copies the portable folder to Program Files (for every user, with administrator rights)
; or to the user's own programs folder ("只为我安装", no administrator rights needed), adds
; shortcuts in the Start menu and on the desktop, registers the sheet files (*.mpsheet) and an
; uninstaller in the list of programs. /S installs silently; /AllUsers and /CurrentUser choose
; the kind of installation on the command line.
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
!ifndef LICENSE_FILE
  !error "LICENSE_FILE not given"
!endif
!ifndef OUTFILE
  !define OUTFILE "math-practice-${VERSION}-setup.exe"
!endif

!define APP_NAME "数学练习题生成工具"
!define APP_EXE "math-practice.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice"
; The window program holds this mutex while it runs (app/running_mark.hpp).
!define RUNNING_MARK "math-practice-running"

; Both kinds of installation; the one already installed is the default, found through the
; uninstall entry in HKLM or HKCU.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "math-practice"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "为这台电脑的所有用户安装（需要管理员权限）(&A)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "只为我安装(&M)"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "${APP_NAME}安装程序需要管理员权限。"
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "${APP_NAME}安装程序需要管理员权限。"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "没有管理员权限，无法为这台电脑的所有用户安装${APP_NAME}。"

!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"
ManifestDPIAware true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "math-practice developers"

!define MUI_ICON "${STAGE}\share\math-practice\icon.ico"
!define MUI_UNICON "${STAGE}\share\math-practice\icon.ico"
; SIDE_IMAGE (optional): the picture beside the welcome and finish pages, 164×314 pixels.
!ifdef SIDE_IMAGE
  !define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_IMAGE}"
!endif
; The finish page starts the program as the user who is signed in, never with the installer's
; administrator rights (see StartProgram).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "现在启动${APP_NAME}(&R)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Stops with a message while the window program runs: its files cannot be replaced or removed
; under it.
!macro REFUSE_WHILE_RUNNING WHAT
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_OK|MB_ICONSTOP "${APP_NAME}正在运行，请先关闭它再${WHAT}。" /SD IDOK
    Abort
  ${EndIf}
  FindWindow $0 "" "${APP_NAME}"
  ${If} $0 <> 0
    MessageBox MB_OK|MB_ICONSTOP "${APP_NAME}正在运行，请先关闭它再${WHAT}。" /SD IDOK
    Abort
  ${EndIf}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${APP_NAME} 需要 64 位 Windows。" /SD IDOK
    Abort
  ${EndIf}
  ; A folder given on the command line (/D=…) wins over the default of the kind of installation
  ; and over an earlier installation's folder, which MULTIUSER_INIT puts into $INSTDIR.
  StrCpy $R9 "$INSTDIR"
  ; One registry view throughout, the 64-bit one, also for reading an earlier installation's
  ; folder and kind.
  SetRegView 64
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR "$R9"
  ${EndIf}
  !insertmacro REFUSE_WHILE_RUNNING "安装"
FunctionEnd

; The finish page's "run now": an installer with administrator rights hands the start to the
; desktop's Explorer, which runs as the signed-in user without them; without those rights (only
; for this user, no elevation) the installer starts the program itself.
Function StartProgram
  SetOutPath "$INSTDIR"
  ${If} $MultiUser.Privileges == "Admin"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${APP_EXE}"'
  ${Else}
    Exec '"$INSTDIR\${APP_EXE}"'
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  !insertmacro REFUSE_WHILE_RUNNING "卸载"
FunctionEnd

Section "install"
  ; Whether the folder was there before: the uninstaller removes its parent only if it made it.
  ${GetParent} "$INSTDIR" $1
  ${If} ${FileExists} "$1\*.*"
    StrCpy $2 0
  ${Else}
    StrCpy $2 1
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Shortcuts start the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" "$INSTDIR\${APP_EXE}" 0
  CreateShortCut "$DESKTOP\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" "$INSTDIR\${APP_EXE}" 0

  ; SHCTX: HKLM for every user, HKCU for "只为我安装".
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "math-practice developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${If} $2 == 1
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedParent" "$1"
  ${EndIf}
  ; The size in KiB that the list of programs shows.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $3 $4
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; Sheet files (*.mpsheet) open in the program on a double-click.
  WriteRegStr SHCTX "Software\Classes\.mpsheet" "" "MathPractice.Sheet"
  WriteRegStr SHCTX "Software\Classes\MathPractice.Sheet" "" "数学练习单"
  WriteRegStr SHCTX "Software\Classes\MathPractice.Sheet\DefaultIcon" "" "$INSTDIR\${APP_EXE},0"
  WriteRegStr SHCTX "Software\Classes\MathPractice.Sheet\shell\open\command" "" \
    '"$INSTDIR\${APP_EXE}" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "uninstall"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  Delete "$DESKTOP\${APP_NAME}.lnk"
  ; Only what the installer put there; the folder goes when nothing else is left in it.
  !include "${FILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The parent folder (such as the user's Programs folder) only if the installer made it and
  ; it is empty now.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "CreatedParent"
  ${If} $0 != ""
    RMDir "$0"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The file type, only while it is still ours.
  ReadRegStr $0 SHCTX "Software\Classes\.mpsheet" ""
  ${If} $0 == "MathPractice.Sheet"
    DeleteRegKey SHCTX "Software\Classes\.mpsheet"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\MathPractice.Sheet"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; The setup program of the calculator for 64-bit Windows: the window and the
; command line, per machine, with a Start-menu shortcut and an uninstaller.
; makensis -DVERSION=... -DAPPLICATION=BUILD/application.nsh -DWINDOW=... -DCALC=... -DLICENSE=...
;          -DICON=... -DOUTFILE=...
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "FileFunc.nsh"
!include "WinVer.nsh"
!include "x64.nsh"

; The application's title (TITLE) and id, as the build has them.
!include "${APPLICATION}"
!define FOLDER "Zhongbiaofei"
!define PUBLISHER "Zhongbiaofei"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zhongbiaofei"
; The window's application window: its class and caption while the program runs.
!define RUNNING_CLASS "TApplication"

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${FOLDER}"
RequestExecutionLevel admin
BrandingText "${TITLE} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zhongbiaofei.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Asks, until the user closes the program or gives up, which quits.
!macro WaitUntilClosed
    ${Do}
        FindWindow $0 "${RUNNING_CLASS}" "${TITLE}"
        ${If} $0 = 0
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TITLE} 正在运行。请先关闭它，再点“重试”。" /SD IDCANCEL IDRETRY +2
        Quit
    ${Loop}
!macroend

Function .onInit
    ; The programs need Windows 7 with Service Pack 1 or later, 64-bit.
    StrCpy $0 0
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin7}
        StrCpy $0 1
    ${ElseIf} ${IsWin7}
    ${AndIfNot} ${AtLeastServicePack} 1
        StrCpy $0 1
    ${EndIf}
    ${If} $0 = 1
        MessageBox MB_OK|MB_ICONSTOP "${TITLE} 需要 Windows 7 SP1 或更高版本（64 位）。" /SD IDOK
        SetErrorLevel 1
        Quit
    ${EndIf}
    SetShellVarContext all
    SetRegView 64
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ; A newer version installed: asked first (no, when silent).
        ${VersionCompare} "${VERSION}" "$0" $1
        ${If} $1 = 2
            MessageBox MB_YESNO|MB_ICONQUESTION "已安装较新的版本 $0。仍要安装版本 ${VERSION} 吗？" /SD IDNO IDYES +2
            Quit
        ${EndIf}
        ; Over the installed version, where it is, unless /D chose a folder
        ; (then $INSTDIR is no longer the default one).
        ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $2 != ""
        ${AndIf} $INSTDIR == "$PROGRAMFILES64\${FOLDER}"
            StrCpy $INSTDIR $2
        ${EndIf}
    ${EndIf}
    !insertmacro WaitUntilClosed
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "/oname=zhongbiaofei.exe" "${WINDOW}"
    File "/oname=zhongbiaofei-calc.exe" "${CALC}"
    File "${LICENSE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\zhongbiaofei.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zhongbiaofei.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
    !insertmacro WaitUntilClosed
FunctionEnd

; What the setup program made, and nothing else.
Section "Uninstall"
    Delete "$INSTDIR\zhongbiaofei.exe"
    Delete "$INSTDIR\zhongbiaofei-calc.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${TITLE}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

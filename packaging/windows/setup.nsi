; The setup program of the calculator for 64-bit Windows: the window and the
; command line, per machine, with a Start-menu shortcut and an uninstaller.
; makensis -DVERSION=... -DAPPLICATION=BUILD/application.nsh -DWINDOW=... -DCALC=... -DLICENSE=...
;          -DNOTICES=... -DICON=... -DOUTFILE=...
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
; Its pages drawn at the screen's resolution, sharp at 125 % and above.
ManifestDPIAware true
BrandingText "${TITLE} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The finish page's "运行" starts the calculator through the desktop's shell,
; with the rights of the user logged on, not with the setup program's.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
; The instruction names the button as the installer's own Chinese labels it.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "如果你接受许可证的条款，请点击 [我接受(I)] 继续安装。你必须在接受后才能安装 $(^NameDA)。"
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

; Starts $INSTDIR\zhongbiaofei.exe as the desktop's shell would on a double
; click: IShellDispatch2::ShellExecute of the shell's own view of the desktop
; (ShellWindows, the desktop's browser, its view, the view's Shell object)
; runs it from Explorer's process, with the logged-on user's rights, not the
; setup program's. Where there is no desktop shell to ask, nothing is
; started: the Start menu's shortcut has the program.
!macro ReleaseInterface POINTER
    ${If} ${POINTER} P<> 0
        System::Call '${POINTER}->2()'
    ${EndIf}
!macroend

Function RunAsTheUser
    System::Store S
    ; Every interface pointer starts out null, so that each is released once.
    StrCpy $R0 0
    StrCpy $R1 0
    StrCpy $R2 0
    StrCpy $R3 0
    StrCpy $R4 0
    StrCpy $R5 0
    StrCpy $R6 0
    StrCpy $R7 0
    StrCpy $R8 0
    System::Call 'ole32::CoCreateInstance(g "{9BA05972-F6A8-11CF-A442-00A0C90A8F39}", p 0, i 0x4, g "{85CB6900-4D95-11CF-960C-0080C7F4EE85}", *p .R0) i .r0'
    ${If} $0 = 0
        ; FindWindowSW(CSIDL_DESKTOP as VT_I4, VT_EMPTY, SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, &dispatch)
        System::Call '*(&i2 3, &i2 0, i 0, l 0, l 0) p .r7'
        System::Call '*(l 0, l 0, l 0) p .r8'
        System::Call '$R0->15(p r7, p r8, i 8, *i .r2, i 1, *p .R1) i .r0'
        System::Free $7
        System::Free $8
    ${EndIf}
    ${If} $0 = 0
    ${AndIf} $R1 P<> 0
        ; IServiceProvider::QueryService(SID_STopLevelBrowser, IID_IShellBrowser)
        System::Call '$R1->0(g "{6D5140C1-7436-11CE-8034-00AA006009FA}", *p .R2) i .r0'
    ${EndIf}
    ${If} $0 = 0
        System::Call '$R2->3(g "{4C96BE40-915C-11CF-99D3-00AA004AE837}", g "{000214E2-0000-0000-C000-000000000046}", *p .R3) i .r0'
    ${EndIf}
    ${If} $0 = 0 ; IShellBrowser::QueryActiveShellView
        System::Call '$R3->15(*p .R4) i .r0'
    ${EndIf}
    ${If} $0 = 0 ; IShellView::GetItemObject(SVGIO_BACKGROUND, IID_IDispatch)
        System::Call '$R4->15(i 0, g "{00020400-0000-0000-C000-000000000046}", *p .R5) i .r0'
    ${EndIf}
    ${If} $0 = 0 ; IShellFolderViewDual
        System::Call '$R5->0(g "{E7A1AF80-4D96-11CF-960C-0080C7F4EE85}", *p .R6) i .r0'
    ${EndIf}
    ${If} $0 = 0 ; its get_Application
        System::Call '$R6->7(*p .R7) i .r0'
    ${EndIf}
    ${If} $0 = 0 ; IShellDispatch2
        System::Call '$R7->0(g "{A4C6892C-3BA9-11D2-9DEA-00C04FB16162}", *p .R8) i .r0'
    ${EndIf}
    ${If} $0 = 0
        ; ShellExecute(file, no arguments, the folder, the default verb,
        ; SW_SHOWNORMAL): its VARIANTs by value, which x64 passes as
        ; pointers to copies.
        System::Call 'oleaut32::SysAllocString(w "$INSTDIR\zhongbiaofei.exe") p .r3'
        System::Call 'oleaut32::SysAllocString(w "$INSTDIR") p .r5'
        System::Call '*(l 0, l 0, l 0) p .r4'
        System::Call '*(&i2 8, &i2 0, i 0, p r5, l 0) p .r6'
        System::Call '*(&i2 3, &i2 0, i 0, i 1, i 0, l 0) p .r7'
        System::Call '$R8->31(p r3, p r4, p r6, p r4, p r7) i .r0'
        System::Call 'oleaut32::SysFreeString(p r3)'
        System::Call 'oleaut32::SysFreeString(p r5)'
        System::Free $4
        System::Free $6
        System::Free $7
    ${EndIf}
    !insertmacro ReleaseInterface $R8
    !insertmacro ReleaseInterface $R7
    !insertmacro ReleaseInterface $R6
    !insertmacro ReleaseInterface $R5
    !insertmacro ReleaseInterface $R4
    !insertmacro ReleaseInterface $R3
    !insertmacro ReleaseInterface $R2
    !insertmacro ReleaseInterface $R1
    !insertmacro ReleaseInterface $R0
    System::Store L
FunctionEnd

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
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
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
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${TITLE}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The installation folder on the user's PATH (HKCU\Environment): added when installing, taken
; out when uninstalling, every other entry kept as it was. The installer's strings hold 1024
; characters; a PATH it cannot hold whole is left untouched and the user is told, since writing
; back what was read of it would cut the rest off.

!include "WinMessages.nsh"

!macro PRIPOMEN_USER_PATH_FUNCTIONS UN

; $R0: the user's PATH, "" when there is none; $R1: "ok", or "long" when it is there but too
; long to be read.
Function ${UN}PripomenReadUserPath
  StrCpy $R1 "ok"
  ClearErrors
  ReadRegStr $R0 HKCU "Environment" "Path"
  IfErrors 0 read_done
  ; Nothing was read: either there is no PATH, or one too long (or not text), which must stay.
  StrCpy $R0 ""
  StrCpy $R2 0
  look:
    ClearErrors
    EnumRegValue $R3 HKCU "Environment" $R2
    IfErrors read_done
    StrCmp $R3 "" read_done
    StrCmp $R3 "Path" 0 next  ; StrCmp ignores case, as Windows does here
      StrCpy $R1 "long"
      Goto read_done
    next:
    IntOp $R2 $R2 + 1
    Goto look
  read_done:
FunctionEnd

; $R4: $R0 without the entries that name $INSTDIR (with or without a final "\"), the others as
; they were, empty ones too; $R5: how many were taken out.
Function ${UN}PripomenWithoutInstallDir
  StrCpy $R4 ""
  StrCpy $R5 0
  StrCpy $R3 0   ; entries kept
  StrCpy $R6 $R0 ; what is left to look at
  StrCmp $R6 "" split_done
  entry:
    StrCpy $R7 0
    find_end:
      StrCpy $R8 $R6 1 $R7
      StrCmp $R8 "" found_end
      StrCmp $R8 ";" found_end
      IntOp $R7 $R7 + 1
      Goto find_end
    found_end:
    StrCpy $R9 $R8          ; ";" when another entry follows
    StrCpy $R8 $R6 $R7      ; the entry
    IntOp $R7 $R7 + 1
    StrCpy $R6 $R6 "" $R7
    StrCpy $R2 $R8 1 -1
    StrCmp $R2 "\" 0 whole
      StrCpy $R2 $R8 -1
      Goto compare
    whole:
      StrCpy $R2 $R8
    compare:
    StrCmp $R2 $INSTDIR 0 keep
      IntOp $R5 $R5 + 1
      Goto next_entry
    keep:
      IntCmp $R3 0 first
        StrCpy $R4 "$R4;$R8"
        Goto kept
      first:
        StrCpy $R4 $R8
      kept:
      IntOp $R3 $R3 + 1
    next_entry:
    StrCmp $R9 ";" entry split_done
  split_done:
FunctionEnd

!macroend

!insertmacro PRIPOMEN_USER_PATH_FUNCTIONS ""
!insertmacro PRIPOMEN_USER_PATH_FUNCTIONS "un."

!macro PRIPOMEN_SAVE_REGISTERS
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
!macroend

!macro PRIPOMEN_RESTORE_REGISTERS
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
!macroend

Function PripomenAddToUserPath
  !insertmacro PRIPOMEN_SAVE_REGISTERS
  Call PripomenReadUserPath
  StrCmp $R1 "long" too_long
  Call PripomenWithoutInstallDir
  IntCmp $R5 0 0 add_done add_done  ; there already
  StrCmp $R0 "" 0 append
    StrCpy $R6 $INSTDIR
    Goto write
  append:
    ; What would not fit in a string, with its ";" and its ending zero, would be cut off.
    StrLen $R2 $R0
    StrLen $R3 $INSTDIR
    IntOp $R2 $R2 + $R3
    IntOp $R2 $R2 + 2
    IntCmp $R2 ${NSIS_MAX_STRLEN} 0 0 too_long
    StrCpy $R3 $R0 1 -1
    StrCmp $R3 ";" 0 separate
      StrCpy $R6 "$R0$INSTDIR"
      Goto write
    separate:
      StrCpy $R6 "$R0;$INSTDIR"
  write:
  WriteRegExpandStr HKCU "Environment" "Path" $R6
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  DetailPrint "Added $INSTDIR to your PATH."
  Goto add_done
  too_long:
    DetailPrint "Your PATH is too long to be changed safely; $INSTDIR was not added to it."
    MessageBox MB_OK|MB_ICONINFORMATION \
      "Your PATH is too long for this installer to change it safely, so it was left as it \
is. To run pripomen by its name, add this folder to your PATH yourself:$\r$\n$\r$\n$INSTDIR" \
      /SD IDOK
  add_done:
  !insertmacro PRIPOMEN_RESTORE_REGISTERS
FunctionEnd

Function un.PripomenRemoveFromUserPath
  !insertmacro PRIPOMEN_SAVE_REGISTERS
  ; Run in place (not from its copy in TEMP) means run by a new version's installer, which
  ; puts the folder back: the PATH stays as it is, its order too.
  StrCmp $EXEDIR $INSTDIR remove_done
  Call un.PripomenReadUserPath
  StrCmp $R1 "long" remove_done
  Call un.PripomenWithoutInstallDir
  IntCmp $R5 0 remove_done
  StrCmp $R4 "" 0 rewrite
    DeleteRegValue HKCU "Environment" "Path"
    Goto removed
  rewrite:
    WriteRegExpandStr HKCU "Environment" "Path" $R4
  removed:
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  DetailPrint "Took $INSTDIR out of your PATH."
  remove_done:
  !insertmacro PRIPOMEN_RESTORE_REGISTERS
FunctionEnd

@echo off
rem Double-click this file to run tintor2.exe in the folder it stands in,
rem which must hold DOOM.WAD or DOOM2.WAD and play.dat. Arguments given to
rem it go to tintor2.exe (tintor2.cmd 120 A).
setlocal
pushd "%~dp0"
"%~dp0tintor2.exe" %*
set status=%errorlevel%
popd
rem After an error report or a break, tintor2.exe has asked for a key itself;
rem after Done!, the help or a missing game file (statuses 0 and 1) it has
rem not, and the window would close before its last lines could be read.
if %status% leq 1 pause
exit /b %status%

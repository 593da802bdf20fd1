@echo off
rem Double-click this file to give the game data file in the folder it stands
rem in its own colours back after tintor2-table.exe apply or tintor2.exe, with
rem the pixel table play.dat that was built for it.
setlocal
pushd "%~dp0"
set game=
for %%f in (DOOM2.WAD DOOM.WAD freedoom2.wad freedoom1.wad) do (
  if not defined game if exist "%%f" set game=%%f
)
if not defined game goto no_game
"%~dp0tintor2-table.exe" apply "%game%" --as R
set status=%errorlevel%
goto end
:no_game
echo No DOOM2.WAD, DOOM.WAD, freedoom2.wad or freedoom1.wad here: put this file
echo and tintor2-table.exe beside your game data file.
set status=1
:end
popd
pause
exit /b %status%

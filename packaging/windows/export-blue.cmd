@echo off
rem Double-click this file to write blue.wad, the player's sprites in blue, from
rem the game data file in the folder it stands in; the game loads it on top of
rem the untouched file (gzdoom -iwad DOOM2.WAD -file blue.wad).
setlocal
pushd "%~dp0"
set game=
for %%f in (DOOM2.WAD DOOM.WAD freedoom2.wad freedoom1.wad) do (
  if not defined game if exist "%%f" set game=%%f
)
if not defined game goto no_game
"%~dp0tintor2-table.exe" export "%game%" --map "112:127=196:207" -o blue.wad
set status=%errorlevel%
if %status% equ 0 echo Load it with: gzdoom -iwad %game% -file blue.wad
goto end
:no_game
echo No DOOM2.WAD, DOOM.WAD, freedoom2.wad or freedoom1.wad here: put this file
echo and tintor2-table.exe beside your game data file.
set status=1
:end
popd
pause
exit /b %status%

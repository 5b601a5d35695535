@echo off
rem Removes the schematic that copyimages.bat put beside the report. The program
rem starts this on File > Exit, from the program folder, with the report folder
rem in TEMP. Only that one file is removed, and never a link or a folder.
setlocal
if not defined TEMP exit /b 0
set "target=%TEMP%\tervex-schematic.jpg"
if not exist "%target%" exit /b 0
if exist "%target%\*" exit /b 1
set "attributes="
for %%F in ("%target%") do set "attributes=%%~aF"
if defined attributes if /i "%attributes:~8,1%"=="l" exit /b 1
del /f /q "%target%" || exit /b 1
exit /b 0

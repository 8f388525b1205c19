# Writes the manifest of the distribution folder DIST that setup checks its sources against:
# a line "SHA-256 SIZE NAME" for each of the comma-separated NAMES. Rewritten only when it
# changes, by way of a file in WORK.
string(REPLACE "," ";" names "${NAMES}")
set(text "")
foreach(name IN LISTS names)
  file(SHA256 "${DIST}/${name}" sum)
  file(SIZE "${DIST}/${name}" size)
  string(APPEND text "${sum} ${size} ${name}\n")
endforeach()
file(WRITE "${WORK}/Manifest.txt" "${text}")
file(COPY_FILE "${WORK}/Manifest.txt" "${DIST}/Manifest.txt" ONLY_IF_DIFFERENT)

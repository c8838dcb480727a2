cmake_minimum_required(VERSION 3.25)
# Writes TEXT (with "|" standing for line breaks when SPLIT is set) to OUT, leaving the file
# untouched when it already holds exactly that.
if(SPLIT)
  string(REPLACE "|" "\n" TEXT "${TEXT}")
endif()
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUT}.new" "${TEXT}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")

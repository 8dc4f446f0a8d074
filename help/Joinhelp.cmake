# cmake -DTOPICS=<dir> -DOUT=<file> -P Joinhelp.cmake
# Joins the topic sources (*.txt, in name order) into one help file.
file(GLOB topics ${TOPICS}/*.txt)
list(SORT topics)
set(text "## Vizuzor help file: numbered topics, each starting with an @topic line.\n")
foreach(t IN LISTS topics)
  file(READ ${t} part)
  string(APPEND text "\n" "${part}")
endforeach()
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})

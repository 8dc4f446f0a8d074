vz_add_gtest(NAME mobwindow_tests
  SOURCES Itemsel_test.cpp Itemsel_test_disk.cpp Itemsel_find_test.cpp Itemsel_undo_test.cpp Listfilter_test.cpp Mobaccess_test.cpp
          Mobkeys_test.cpp Mover_test.cpp
  LIBS vizuzor_mobwindow)

vz_add_gtest(NAME shell_tests
  SOURCES Inifile_test.cpp Options_test.cpp Maindlg_test.cpp Maindlg_test_close.cpp Maindlg_test_typing.cpp Mainkeys_test.cpp Moblist_test.cpp Taborder_test.cpp
          Room_test.cpp
  LIBS vizuzor_shell)

// The main of the test programs that bring none: GoogleTest's own, with the
// database drivers registered first, as the program registers them.
#include <gtest/gtest.h>

#include "NelDriversNativos.h"

int main(int argc, char** argv) {
  RegistraDriversNativos();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

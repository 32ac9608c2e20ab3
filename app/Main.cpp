/*
 * Passes the arguments after the program name to Launch.
 */
#include <string_view>
#include <vector>

#include "app/Launch.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return tumblewick::Launch(args);
}

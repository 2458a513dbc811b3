/*
 * Hands the command line to vellariaMain and returns its result.
 */
#include "app/cli.hpp"

int main(int argc, char** argv) {
    return vellariaMain(argc, argv);
}

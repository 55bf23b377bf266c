#include "app/Client.h"

int main(int argc, char** argv) { return velmora::app::runClient(argc, argv); }

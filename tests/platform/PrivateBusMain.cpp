#include <QCoreApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

// These tests talk over a session bus of their own: the process starts itself again under
// dbus-run-session, so no desktop's servers answer and nothing shows on the real desktop. The bus
// reads no service directories, so neither does a server installed on the machine start on it.
int main(int argc, char** argv) {
    if (qEnvironmentVariable("VELMORA_PRIVATE_BUS") != QLatin1String("1")) {
        setenv("VELMORA_PRIVATE_BUS", "1", 1);
        std::vector<char*> args{const_cast<char*>("dbus-run-session"),
                                const_cast<char*>("--config-file=" VELMORA_PRIVATE_BUS_CONFIG),
                                const_cast<char*>("--")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::perror("dbus-run-session");
        return 127;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: MIT
// A small program for the program starter's tests. It writes into the file named
// by its first argument its own path, the window style that it was asked for,
// and its other arguments, each closed by a zero byte.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    std::string report = module;
    report += '\n';
    report += (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? std::to_string(startup.wShowWindow)
                                                            : std::string("none");
    report += '\n';
    for (int i = 2; i < argc; ++i) {
        report += argv[i];
        report += '\0';
    }
    // Written aside and then renamed, so that the report is there whole or not at all.
    const std::string partial = std::string(argv[1]) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        return 1;
    }
    const bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
    if (std::fclose(file) != 0 || !written) {
        return 1;
    }
    return MoveFileA(partial.c_str(), argv[1]) ? 0 : 1;
}

// A test's own folder for imagora runs: the sample images, script files, and the
// output of each run, kept by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ImagoraFolder {
protected:
    // Makes a fresh, empty folder for this test, named after prefix and the test.
    void MakeFolder(const std::string& prefix) {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        // A parameterised test's name holds a '/': one folder, not a folder in a folder.
        std::string test = unit.current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(unit.random_seed()) +
                "-" + test);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // Removes the folder; kept when keepForLooking, so a failure's files can be read.
    void RemoveFolder(bool keepForLooking) {
        if (!dir_.empty() && !keepForLooking)
            std::filesystem::remove_all(dir_);
    }

    // The demo's two sample images, as arguments for imagora.
    std::string Samples() {
        std::string command = std::string(MAKE_SAMPLES_PATH) + " " + dir_.string() + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return (dir_ / "start.png").string() + " " + (dir_ / "final.png").string();
    }
    std::string File(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    // The command running imagora with args; its output goes to NAME.out and NAME.err.
    std::string Imagora(const std::string& args, const std::string& name) {
        return std::string(IMAGORA_PATH) + " " + args + " >" + (dir_ / (name + ".out")).string() +
               " 2>" + (dir_ / (name + ".err")).string() + " </dev/null";
    }
    std::string Out(const std::string& name) { return Slurp(dir_ / (name + ".out")); }
    std::string Err(const std::string& name) { return Slurp(dir_ / (name + ".err")); }

    std::filesystem::path dir_;
};

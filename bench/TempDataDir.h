#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A data folder of its own for a benchmark run's saved progress, removed afterwards.
struct TempDataDir {
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "oddjobs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDataDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::string path;
};

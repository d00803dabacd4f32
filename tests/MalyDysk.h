#pragma once
// Full disks for tests. MalyDysk mounts a small tmpfs over a fresh folder, in a mount
// namespace of this test process only, where the system lets one be made (as root);
// elsewhere Zamontowany() is false and the test uses LimitZapisu, a file size limit under
// which every write past it fails as on a full disk (POSIX only: Windows has no such limit).

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

namespace trasograf::testy {

class MalyDysk {
public:
    explicit MalyDysk(std::size_t bajtow) {
        std::random_device los;
        do
            folder_ = std::filesystem::temp_directory_path() /
                      ("trasograf-dysk-" + std::to_string(los()));
        while (!std::filesystem::create_directory(folder_));
#ifdef __linux__
        // Our own mount namespace, private from the root down: nothing mounted here is seen
        // outside this process, and it goes with it.
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const std::string opcje = "size=" + std::to_string(bajtow) + ",mode=0755";
        zamontowany_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, opcje.c_str()) == 0;
#else
        (void)bajtow;
#endif
    }
    ~MalyDysk() {
#ifdef __linux__
        if (zamontowany_)
            ::umount2(folder_.c_str(), MNT_DETACH);
#endif
        std::error_code e;
        std::filesystem::remove_all(folder_, e);
    }
    MalyDysk(const MalyDysk&) = delete;
    MalyDysk& operator=(const MalyDysk&) = delete;

    bool Zamontowany() const {
        return zamontowany_;
    }
    std::string Plik(const std::string& nazwa) const {
        return (folder_ / nazwa).string();
    }
    // Takes every free block, so that the next write meets a full disk.
    void Zapelnij() const {
        std::ofstream f(Plik("wypelnienie"), std::ios::binary);
        const std::string blok(4096, 'x');
        while (f.write(blok.data(), static_cast<std::streamsize>(blok.size())))
            f.flush();
    }
    // The names in the folder, the filler left out.
    std::vector<std::string> Pliki() const {
        std::vector<std::string> nazwy;
        for (const auto& w : std::filesystem::directory_iterator(folder_))
            if (w.path().filename() != "wypelnienie")
                nazwy.push_back(w.path().filename().string());
        std::sort(nazwy.begin(), nazwy.end());
        return nazwy;
    }

private:
    std::filesystem::path folder_;
    bool zamontowany_ = false;
};

#ifndef _WIN32
// A write past `bajtow` in any file fails with EFBIG while this lives.
class LimitZapisu {
public:
    explicit LimitZapisu(rlim_t bajtow) {
        getrlimit(RLIMIT_FSIZE, &stary_);
        staraObsluga_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = stary_;
        limit.rlim_cur = bajtow;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~LimitZapisu() {
        setrlimit(RLIMIT_FSIZE, &stary_);
        std::signal(SIGXFSZ, staraObsluga_);
    }
    LimitZapisu(const LimitZapisu&) = delete;
    LimitZapisu& operator=(const LimitZapisu&) = delete;

private:
    rlimit stary_{};
    void (*staraObsluga_)(int) = nullptr;
};
#endif

} // namespace trasograf::testy

// A disk that is full for this process: while a TFullDisk lives, no file grows past `bytes`
// (RLIMIT_FSIZE), so writes fail with EFBIG just as they fail with ENOSPC on a full disk.
#pragma once

#include <csignal>

#include <sys/resource.h>

class TFullDisk {
public:
    explicit TFullDisk(rlim_t bytes = 0) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Without this the kernel ends the process at the first write past the limit.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

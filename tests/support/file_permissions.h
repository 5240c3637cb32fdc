// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace sumivex::testing {

// Makes file permissions count for this thread while it lives, also when the tests run as root:
// the capabilities that override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave the thread's
// effective set and come back afterwards, as they stay in its permitted set.
class FilePermissionsCount {
  public:
    FilePermissionsCount() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        const uint32_t overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        lowered[0].effective &= ~overrides;
        restore_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FilePermissionsCount() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
    }
    FilePermissionsCount(const FilePermissionsCount&) = delete;
    FilePermissionsCount& operator=(const FilePermissionsCount&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool restore_ = false;
};

}  // namespace sumivex::testing

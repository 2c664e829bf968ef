# What the toolchain files of Debian's other architectures share; each sets ZEL_DEBIAN_TRIPLET
# (the GNU triplet that names Debian's cross compiler and multiarch folder) and
# CMAKE_SYSTEM_PROCESSOR before including it. The compiler is Debian's cross g++
# (crossbuild-essential-<arch>); the libraries that the tests need are the architecture's own
# multiarch packages (libgtest-dev:<arch>...), found in /usr/lib/<triplet>. A target that this
# machine cannot run natively sets ZEL_QEMU: ctest then starts its programs through qemu-user, and
# the programs that those start are run by the kernel through the same qemu (binfmt_misc, as
# scripts/install-deps.sh registers it).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${ZEL_DEBIAN_TRIPLET}-g++)
if(DEFINED ZEL_QEMU)
    find_program(ZEL_QEMU_PROGRAM ${ZEL_QEMU} REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${ZEL_QEMU_PROGRAM}")
endif()


#pragma once
// Measures of the work a test's code did, which a loaded machine or a sanitizer does not change.
#include <fstream>
#include <string>

namespace casos {

// Bytes this process has read so far through read() and its kin (rchar of /proc/self/io).
inline long long bytesLidosPeloProcesso()
{
    std::ifstream io("/proc/self/io");
    std::string campo;
    long long valor = 0;
    while (io >> campo >> valor)
        if (campo == "rchar:") return valor;
    return -1;
}

} // namespace casos

/*
 * Replaces libxml2's four process-wide memory hooks with versions that add the requested size to
 * one static counter and then call the C library. The constructor saves the hooks in force and
 * zeroes the counter; the destructor puts them back. Since the counter is shared, an instance
 * created inside the life of another resets the outer one's count.
 */
#pragma once
// Counts the bytes libxml2 asks for while an instance lives: how much the parser worked on a
// document, which a loaded machine does not change.
#include <libxml/xmlmemory.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace nfeservice::teste {

class AlocacoesLibxml {
public:
    AlocacoesLibxml()
    {
        xmlMemGet(&liberarAntes_, &alocarAntes_, &realocarAntes_, &duplicarAntes_);
        total().store(0);
        xmlMemSetup(liberar, alocar, realocar, duplicar);
    }
    ~AlocacoesLibxml() { xmlMemSetup(liberarAntes_, alocarAntes_, realocarAntes_, duplicarAntes_); }
    AlocacoesLibxml(const AlocacoesLibxml&) = delete;
    AlocacoesLibxml& operator=(const AlocacoesLibxml&) = delete;

    long long bytes() const { return total().load(); }
    void zerar() { total().store(0); }

private:
    static std::atomic<long long>& total()
    {
        static std::atomic<long long> t{0};
        return t;
    }
    static void liberar(void* p) { std::free(p); }
    static void* alocar(size_t n)
    {
        total() += static_cast<long long>(n);
        return std::malloc(n);
    }
    static void* realocar(void* p, size_t n)
    {
        // Adds the whole new size, not the growth: taking a block from 100 to 200 bytes counts
        // 200. Frees subtract nothing, so the total is bytes requested, not bytes in use.
        total() += static_cast<long long>(n);
        return std::realloc(p, n);
    }
    static char* duplicar(const char* s)
    {
        const size_t n = std::strlen(s) + 1;
        total() += static_cast<long long>(n);
        return static_cast<char*>(std::memcpy(std::malloc(n), s, n));
    }

    xmlFreeFunc liberarAntes_ = nullptr;
    xmlMallocFunc alocarAntes_ = nullptr;
    xmlReallocFunc realocarAntes_ = nullptr;
    xmlStrdupFunc duplicarAntes_ = nullptr;
};

} // namespace nfeservice::teste

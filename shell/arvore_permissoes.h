#pragma once
// The fixed menu tree over which group rights are granted: group nodes carry three
// letters and four digits, leaves "T" and the screen number in three digits.
#include <vector>

struct NoArvorePermissao {
    const char* pai; // empty for the root
    const char* chave;
    const char* texto;
};

const std::vector<NoArvorePermissao>& gfNosArvorePermissoes();

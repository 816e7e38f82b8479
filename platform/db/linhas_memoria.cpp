#include "platform/db/linhas_memoria.h"

#include "platform/db/erro.h"

namespace db {

LinhasMemoria::LinhasMemoria(QStringList nomes, bool cliente) : nomes_(std::move(nomes)), cliente_(cliente)
{
    // The first of two columns with one name wins, as with the original driver.
    for (int i = nomes_.size() - 1; i >= 0; --i) indices_.insert(nomes_.at(i).toCaseFolded(), i);
}

void LinhasMemoria::moveFirst()
{
    if (!cliente_)
        throw ErroBD(TipoErro::Outro,
                     QStringLiteral("O conjunto de registros só avança: não é possível voltar ao primeiro registro."));
    posicao_ = 0;
}

int LinhasMemoria::indiceCampo(const QString& nome) const { return indices_.value(nome.toCaseFolded(), -1); }

Valor LinhasMemoria::campo(int indice) const { return Valor(valores_.at(posicao_ * nomes_.size() + indice)); }

} // namespace db

#include "platform/db/linhas_memoria.h"

#include "platform/db/erro.h"

namespace db {

ColunasResultado::ColunasResultado(QStringList n) : nomes(std::move(n))
{
    // The first of two columns with one name wins, as with the original driver.
    for (qsizetype i = nomes.size() - 1; i >= 0; --i) indices.insert(nomes.at(i).toCaseFolded(), int(i));
    // Most lookups spell the name as the query does: found without folding it.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (indices.value(nomes.at(i).toCaseFolded()) == int(i)) exatos.insert(nomes.at(i), int(i));
}

LinhasMemoria::LinhasMemoria(QStringList nomes, bool cliente)
    : LinhasMemoria(std::make_shared<const ColunasResultado>(std::move(nomes)), cliente)
{}

LinhasMemoria::LinhasMemoria(std::shared_ptr<const ColunasResultado> colunas, bool cliente)
    : colunas_(std::move(colunas)), quantidade_(int(colunas_->nomes.size())), cliente_(cliente)
{}

void LinhasMemoria::moveFirst()
{
    if (!cliente_)
        throw ErroBD(TipoErro::Outro,
                     QStringLiteral("O conjunto de registros só avança: não é possível voltar ao primeiro registro."));
    posicao_ = 0;
}

int LinhasMemoria::indiceCampo(const QString& nome) const
{
    if (const auto it = colunas_->exatos.constFind(nome); it != colunas_->exatos.constEnd()) return it.value();
    return colunas_->indices.value(nome.toCaseFolded(), -1);
}

Valor LinhasMemoria::campo(int indice) const { return Valor(valores_.at(posicao_ * quantidade_ + indice)); }

} // namespace db

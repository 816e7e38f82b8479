#include "platform/report/dados.h"

#include "platform/db/identificador.h"
#include "platform/report/erro.h"

namespace report {

namespace {

void exigirIdentificador(const QString& nome)
{
    if (!db::identificadorValido(nome))
        throw ErroRelatorio(QStringLiteral("Nome inválido para o relatório: ") + nome);
}

} // namespace

Dados::Dados(QStringList colunas) : colunas_(std::move(colunas)) {}

Dados Dados::doRecordset(db::Recordset& rs)
{
    QStringList nomes;
    const int n = rs.quantidadeCampos();
    for (int i = 0; i < n; ++i)
        nomes << rs.nomeCampo(i);
    Dados d(nomes);
    QVariantList linha;
    while (!rs.eof()) {
        linha.clear();
        for (int i = 0; i < n; ++i)
            linha << rs.campo(i).variant();
        d.acrescentar(linha);
        rs.moveNext();
    }
    rs.fechar();
    return d;
}

Dados Dados::daTabelaTrabalho(db::Conexao& conexao, const QString& tabela, const QString& numeroHD,
                              const QStringList& ordem)
{
    exigirIdentificador(tabela);
    for (const QString& c : ordem)
        exigirIdentificador(c);
    QString sql = QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE NumeroHD = ?");
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    db::Recordset rs = conexao.consultar(sql, {numeroHD});
    return doRecordset(rs);
}

void Dados::acrescentar(const QVariantList& linha)
{
    if (linha.size() != colunas_.size())
        throw ErroRelatorio(QStringLiteral("Linha com %1 valores para %2 colunas.")
                                .arg(linha.size())
                                .arg(colunas_.size()));
    celulas_.insert(celulas_.end(), linha.begin(), linha.end());
}

int Dados::quantidadeLinhas() const
{
    return colunas_.isEmpty() ? 0 : int(celulas_.size() / size_t(colunas_.size()));
}

int Dados::indiceColuna(const QString& nome) const
{
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Valor Dados::valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= quantidadeLinhas() || coluna < 0 || coluna >= quantidadeColunas())
        return db::Valor();
    return db::Valor(celulas_[size_t(linha) * size_t(colunas_.size()) + size_t(coluna)]);
}

db::Valor Dados::valor(int linha, const QString& coluna) const
{
    const int i = indiceColuna(coluna);
    if (i < 0)
        throw ErroRelatorio(QStringLiteral("Campo \"%1\" não encontrado nos dados do relatório.").arg(coluna));
    return valor(linha, i);
}

} // namespace report

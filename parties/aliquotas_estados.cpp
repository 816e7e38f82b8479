#include "parties/aliquotas_estados.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"

#include <QHash>
#include <QRegularExpression>

namespace pessoas {

namespace {

// The matrix row of the origin, by state id: only the abbreviations that name one of
// the matrix's columns are read.
QHash<long, double> linhaDaMatriz(long estadoOrigem)
{
    QHash<long, double> taxas;
    if (estadoOrigem == 0) return taxas;
    db::Recordset linha = goConexao->consultar(
        QStringLiteral("SELECT * FROM TabelaICMSEstado WHERE EstadoID = ?"), {qlonglong(estadoOrigem)});
    if (linha.eof()) return taxas;
    QHash<QString, double> porSigla;
    static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2}$"));
    for (int i = 0; i < linha.quantidadeCampos(); ++i) {
        const QString nome = linha.nomeCampo(i).toUpper();
        if (sigla.match(nome).hasMatch()) porSigla.insert(nome, linha.campo(i).toDouble());
    }
    linha.fechar();
    db::Recordset estados = goConexao->consultar(QStringLiteral("SELECT EstadoID, UF FROM Estado"));
    for (; !estados.eof(); estados.moveNext()) {
        const QString uf = estados.campo(1).toString().trimmed().toUpper();
        if (porSigla.contains(uf)) taxas.insert(estados.campo(0).toLongLong(), porSigla.value(uf));
    }
    return taxas;
}

} // namespace

long estadoDaEmpresa()
{
    db::Recordset rs = goConexao->consultar(QStringLiteral(
        "SELECT Cidade.EstadoID FROM (PessoaEndereco INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
        "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID WHERE PessoaEndereco.PessoaID = 7 AND "
        "PessoaEndereco.TipoEnderecoID = 2"));
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

bool aliquotasDigitadasAMao(long estadoAnterior)
{
    const QHash<long, double> anteriores = linhaDaMatriz(estadoAnterior);
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT EstadoID, PercentualICMS FROM Estado"));
    for (; !rs.eof(); rs.moveNext()) {
        const double atual = rs.campo(1).toDouble();
        if (qAbs(atual - anteriores.value(rs.campo(0).toLongLong(), 0.0)) > 0.0001) return true;
    }
    return false;
}

comum::Resultado preencherAliquotasInterestaduais(long estadoOrigem, qint16 piPermissao)
{
    const QHash<long, double> taxas = linhaDaMatriz(estadoOrigem);
    if (taxas.isEmpty()) return comum::Resultado::sucesso();
    return comum::gravarEmTransacao([&] {
        int r = kSqlExecutado;
        for (auto i = taxas.cbegin(); i != taxas.cend() && r == kSqlExecutado; ++i)
            r = gfExecutarSQL(QStringLiteral("UPDATE Estado SET PercentualICMS = ? WHERE EstadoID = ?"), piPermissao,
                              false, {i.value(), qlonglong(i.key())});
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas

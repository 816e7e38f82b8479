#include "parties/selecao_pessoas.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <QRegularExpression>

namespace pessoas {

QList<int> lerListaClasses(const QString& psClasses)
{
    QList<int> classes;
    for (const QString& parte : psClasses.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        if (ok && !classes.contains(c)) classes << c;
    }
    return classes;
}

QList<PessoaSelecionavel> lerPessoasDasClasses(const QList<int>& classes, bool pbPorNome)
{
    QList<PessoaSelecionavel> lista;
    if (classes.isEmpty()) return lista;
    QStringList marcas;
    QVariantList p;
    for (int c : classes) {
        marcas << QStringLiteral("?");
        p << c;
    }
    const QString sql =
        QStringLiteral("SELECT DISTINCT Pessoa.PessoaID, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Codigo, "
                       "Pessoa.Nome FROM Pessoa INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = "
                       "Pessoa_ClassePessoa.PessoaID WHERE Pessoa_ClassePessoa.ClassePessoaID IN (%1) ORDER BY %2")
            .arg(marcas.join(QStringLiteral(", ")),
                 pbPorNome ? QStringLiteral("Pessoa.Nome") : QStringLiteral("Pessoa.Codigo"));
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        auto texto = [&](int i) { return gfTextoValor(gfTratarNuloTexto(rs.campo(i))); };
        lista << PessoaSelecionavel{long(gfTratarNuloInteiro(rs.campo(0))), gfTratarNuloInteiro(rs.campo(1)),
                                    texto(2), texto(3), texto(4)};
    }
    rs.fechar();
    return lista;
}

QString formatarCodigoPessoa(const QString& psCodigo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = psCodigo.trimmed();
    if (!digitos.match(t).hasMatch()) return psCodigo;
    QString semZeros = t;
    while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0'))) semZeros.remove(0, 1);
    return semZeros.rightJustified(4, QLatin1Char('0'));
}

QString juntarIdsDasChaves(const QStringList& psChaves)
{
    QStringList ids;
    for (const QString& chave : psChaves) ids << chave.mid(1).trimmed();
    return ids.join(QLatin1Char(','));
}

} // namespace pessoas

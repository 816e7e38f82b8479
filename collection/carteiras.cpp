#include "collection/carteiras.h"

#include "calc/consultas.h"
#include "collection/bancos_cobranca.h"
#include "common/execucao.h"
#include "parties/valores_parametro.h"
#include "platform/db/recordset.h"

namespace cobranca {

namespace {

using pessoas::textoOuNulo;

QString textoCampo(const db::Recordset& rs, const char* coluna)
{
    const db::Valor v = rs[QString::fromLatin1(coluna)];
    return v.isNull() ? QString() : v.toString();
}

QList<QPair<long, QString>> paresDaConsulta(const QString& sql, const QVariantList& p)
{
    QList<QPair<long, QString>> l;
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof(); rs.moveNext())
        l.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return l;
}

void definirErro(QString* destino, const QString& texto)
{
    if (destino) *destino = texto;
}

} // namespace

std::optional<Carteira> gfLerCarteira(long plCarteiraID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT * FROM CarteiraCobranca WHERE CarteiraCobrancaID = ?"),
                                       {qlonglong(plCarteiraID)});
    if (rs.eof()) return std::nullopt;
    Carteira c;
    c.id = plCarteiraID;
    c.codigo = textoCampo(rs, "Codigo");
    c.bancoID = long(rs[QStringLiteral("BancoID")].toLongLong());
    c.exibir = rs[QStringLiteral("Exibir")].toBool();
    c.localPagamento = textoCampo(rs, "LocalPagamento");
    c.especieDocumento = textoCampo(rs, "EspecieDocumento");
    c.aceite = rs[QStringLiteral("Aceite")].toBool();
    c.diasRecebimento = textoCampo(rs, "DiasRecebimento");
    c.taxaMulta = rs[QStringLiteral("TaxaMulta")].toDouble();
    c.taxaJurosDia = rs[QStringLiteral("TaxaJurosDia")].toDouble();
    for (int i = 1; i <= 6; ++i) c.observacoes << textoCampo(rs, QStringLiteral("Observacao%1").arg(i).toLatin1());
    return c;
}

QList<QPair<long, QString>> gfListarCarteiras()
{
    return paresDaConsulta(QStringLiteral("SELECT CarteiraCobrancaID, Codigo FROM CarteiraCobranca ORDER BY Codigo"),
                           {});
}

comum::Resultado gfGravarCarteira(const Carteira& c, qint16 piPermissao)
{
    // Printed on every slip and sent to the bank: a fine, an interest or a grace below zero
    // would be an instruction no bank takes.
    const struct {
        double valor;
        const char* campo;
        const char* rotulo;
    } naoNegativos[] = {{c.diasRecebimento.trimmed().toDouble(), "txtDiasRecebimento",
                         "Dias para o Recebimento após o Vencimento"},
                        {c.taxaMulta, "txtMulta", "Multa (%)"},
                        {c.taxaJurosDia, "txtJuros", "Juros ao Dia (%)"}};
    for (const auto& n : naoNegativos)
        if (n.valor < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(n.rotulo)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           QString::fromLatin1(n.campo));
    QString sql = QStringLiteral("UPDATE CarteiraCobranca SET BancoID = ?, Exibir = ?, LocalPagamento = ?, "
                                 "EspecieDocumento = ?, Aceite = ?, DiasRecebimento = ?, TaxaMulta = ?, "
                                 "TaxaJurosDia = ?");
    QVariantList p{c.bancoID > 0 ? QVariant(qlonglong(c.bancoID)) : QVariant(),
                   c.exibir ? 1 : 0,
                   textoOuNulo(c.localPagamento),
                   textoOuNulo(c.especieDocumento),
                   c.aceite ? 1 : 0,
                   c.diasRecebimento.trimmed().isEmpty() ? QVariant()
                                                         : QVariant(c.diasRecebimento.trimmed().toLongLong()),
                   c.taxaMulta,
                   c.taxaJurosDia};
    for (int i = 1; i <= 6; ++i) {
        sql += QStringLiteral(", Observacao%1 = ?").arg(i);
        p << textoOuNulo(c.observacoes.value(i - 1));
    }
    sql += QStringLiteral(" WHERE CarteiraCobrancaID = ?");
    p << qlonglong(c.id);
    return comum::resultadoSql(gfExecutarSQL(sql, piPermissao, true, p));
}

std::optional<NumeroBanco> gfPegarNumeroBanco(long plBancoID, QString* psErro)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = ?"), {qlonglong(plBancoID)});
    NumeroBanco n;
    if (!rs.eof()) n.numero = rs.campo(0).toString().trimmed();
    const BancoCobranca* b = gfBancoCobranca(n.numero);
    if (!b) {
        definirErro(psErro, kBancoNaoEncontrado);
        return std::nullopt;
    }
    n.digito = b->digito;
    return n;
}

DadosAgencia gfPegarDadosAgencia(long plContaMovimentoID)
{
    DadosAgencia d;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Agencia, DigitoAgencia, Numero, DigitoConta FROM "
                                                      "ContaMovimento WHERE ContaMovimentoID = ?"),
                                       {qlonglong(plContaMovimentoID)});
    if (rs.eof()) return d;
    d.agencia = textoCampo(rs, "Agencia");
    d.digitoAgencia = textoCampo(rs, "DigitoAgencia");
    d.numero = textoCampo(rs, "Numero");
    d.digitoConta = textoCampo(rs, "DigitoConta");
    return d;
}

std::optional<DadosCarteira> gfPegarDadosCarteiraCobranca(const QString& psNumeroBanco, long plCarteiraID,
                                                          QString* psErro)
{
    const std::optional<Carteira> c = gfLerCarteira(plCarteiraID);
    DadosCarteira d;
    if (!c) return d;
    d.codigo = c->codigo.trimmed();
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT LocalPagamento, DiasRecebimento, TaxaMulta, TaxaJurosDia "
                                                      "FROM CarteiraCobranca WHERE CarteiraCobrancaID = ?"),
                                       {qlonglong(plCarteiraID)});
    for (int i = 0; i < 4; ++i)
        if (rs.campo(i).isNull()) {
            definirErro(psErro,
                        QStringLiteral("A Carteira de Cobrança %1 não foi completada: informe o local de "
                                       "pagamento, os dias, a multa e os juros na tela de Carteiras de Cobrança.")
                            .arg(d.codigo));
            return std::nullopt;
        }
    d.localPagamento = c->localPagamento;
    d.especieDocumento = c->especieDocumento;
    if (const BancoCobranca* b = gfBancoCobranca(psNumeroBanco)) d.aceite = c->aceite ? b->aceiteSim : b->aceiteNao;
    d.diasRecebimento = c->diasRecebimento.toInt();
    d.taxaMulta = c->taxaMulta;
    d.taxaJurosDia = c->taxaJurosDia;
    d.observacoes = c->observacoes;
    return d;
}

std::optional<QString> gfPegarFormatacaoNossoNumero(long plBancoID, long plCarteiraID, QString* psErro)
{
    const std::optional<NumeroBanco> banco = gfPegarNumeroBanco(plBancoID, psErro);
    if (!banco) return std::nullopt;
    const std::optional<Carteira> c = gfLerCarteira(plCarteiraID);
    const QString codigo = c ? c->codigo.trimmed() : QString();
    const BancoCobranca* b = gfBancoCobranca(banco->numero);
    if (b->carteiras.contains(codigo)) return QString(b->larguraNossoNumero, QLatin1Char('0'));
    definirErro(psErro, kCarteiraNaoEncontrada);
    return std::nullopt;
}

QList<QPair<long, QString>> gfListarCarteirasDoBanco(long plBancoID)
{
    return paresDaConsulta(QStringLiteral("SELECT CarteiraCobrancaID, Codigo FROM CarteiraCobranca WHERE BancoID = ? "
                                          "AND Exibir <> 0 ORDER BY Codigo"),
                           {qlonglong(plBancoID)});
}

QList<QPair<long, QString>> gfListarAgenciaConta(long plBancoID, bool pbUnidade, bool pbInvestimento)
{
    QString sql = QStringLiteral("SELECT ContaMovimentoID, Agencia, Numero, DigitoConta FROM ContaMovimento WHERE "
                                 "PessoaID = ? AND ContaInvestimento = ?");
    QVariantList p{qlonglong(plBancoID), pbInvestimento ? 1 : 0};
    if (pbUnidade) {
        sql += QStringLiteral(" AND UnidadeOperacionalID = ?");
        p << qlonglong(calc::unidadeAtual());
    }
    sql += QStringLiteral(" ORDER BY Agencia, Numero");
    QList<QPair<long, QString>> l;
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof(); rs.moveNext()) {
        const QString item = rs.campo(1).toString() + QStringLiteral(" / ") + rs.campo(2).toString() + QLatin1Char('-')
                             + rs.campo(3).toString().trimmed();
        l.append({long(rs.campo(0).toLongLong()), item});
    }
    return l;
}

} // namespace cobranca

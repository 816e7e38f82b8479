#include "fiscal/nfe_estadual.h"

#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "fiscal/campos_fiscais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "transactions/tipos_venda.h"

#include <QSet>
#include <algorithm>

namespace fiscal {

namespace {

QVariant idEstadual(long v) { return QVariant::fromValue<qlonglong>(v); }
QString dataEstadual(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A number as stored without its leading zeros ("000123" gives "123").
QString semZerosEstadual(const QString& psNumero)
{
    const QString d = gfExtrairNumeros(psNumero);
    if (d.isEmpty()) return QString();
    QString r = d;
    while (r.size() > 1 && r.startsWith(QLatin1Char('0'))) r.remove(0, 1);
    return r;
}

QString recorteEstadual(const QString& psTexto, int piLargura) { return psTexto.left(piLargura).trimmed(); }

int quantidadeTitulosEstadual(long plTransacao)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) AS N FROM Lancamento WHERE TransacaoID = ?"),
                             {idEstadual(plTransacao)});
    return rs.eof() ? 0 : rs["N"].toInt();
}

bool nfvcRegistro20(long plTransacao, QStringList& linhas, comum::Resultado& erro)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Transacao.Data, Transacao.Logradouro, Transacao.Numero, Transacao.Complemento, "
                       "Transacao.Cep, Transacao.ValorTotalProdutos, Transacao.ValorFrete, Transacao.ValorSeguro, "
                       "Transacao.ValorOutrasDespesas, Transacao.ValorTotalTransacao, Transacao.ValorTotalServicos, "
                       "Transacao.ValorTotalIPI, Transacao.TotalICMSSubst, "
                       "Transacao.FretePagoPessoa, Transacao.NumeroNotaManual, Pessoa.Nome, Pessoa.CpfCnpj, "
                       "Bairro.Descricao AS NomeBairro, Cidade.Descricao AS NomeCidade, Estado.UF, SerieNF.Serie "
                       "FROM ((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
                       "INNER JOIN Bairro ON Transacao.BairroID = Bairro.BairroID) "
                       "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                       "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) "
                       "INNER JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID "
                       "WHERE Transacao.TransacaoID = ?"),
        {idEstadual(plTransacao)});
    if (rs.eof()) {
        erro = comum::Resultado::falha(
            QStringLiteral("A transação %1 não tem cliente, bairro, cidade, estado ou série: o arquivo não foi gerado.")
                .arg(plTransacao));
        return false;
    }
    QDate emissao, entradaSaida;
    bool cancelado = false;
    long motivo = 0;
    QString numero = gfPegarDadosNotaFiscal(plTransacao, emissao, entradaSaida, cancelado, motivo);
    if (numero.isEmpty()) numero = rs["NumeroNotaManual"].toString();
    const QString cpfCnpj = rs["CpfCnpj"].toString().trimmed();
    const double produtos = rs["ValorTotalProdutos"].toDouble();
    const double frete = rs["ValorFrete"].toDouble(), seguro = rs["ValorSeguro"].toDouble();
    const double outras = rs["ValorOutrasDespesas"].toDouble();
    const double total = rs["ValorTotalTransacao"].toDouble();
    // The record has no field of its own for IPI and ST: they go with the other charges, so that
    // goods less discount plus freight, insurance and charges make the invoice's total.
    const double impostos = rs["ValorTotalIPI"].toDouble() + rs["TotalICMSSubst"].toDouble();
    const double outrasComImpostos = outras + impostos;
    // What the invoice adds to its goods less what it charged for them.
    const double desconto =
        produtos + frete + seguro + outrasComImpostos - (total - rs["ValorTotalServicos"].toDouble());
    const int titulos = quantidadeTitulosEstadual(plTransacao);
    const QString data = dataEstadual(rs["Data"].toDate());
    QStringList f{QStringLiteral("20"),
                  semZerosEstadual(rs["Serie"].toString()),
                  QString(),
                  semZerosEstadual(numero),
                  data,
                  data,
                  gfExtrairNumeros(cpfCnpj).toULongLong() != 0 ? cpfCnpj : QString(),
                  recorteEstadual(rs["Nome"].toString(), 60),
                  recorteEstadual(rs["Logradouro"].toString(), 60),
                  recorteEstadual(rs["Numero"].toString(), 60),
                  recorteEstadual(rs["Complemento"].toString(), 60),
                  recorteEstadual(rs["NomeBairro"].toString(), 60),
                  recorteEstadual(rs["NomeCidade"].toString(), 60),
                  rs["UF"].toString().trimmed(),
                  rs["Cep"].toString(),
                  QString(),
                  valorVirgula(produtos),
                  valorVirgula(desconto),
                  valorVirgula(frete),
                  valorVirgula(seguro),
                  valorVirgula(outrasComImpostos),
                  QString(),
                  valorVirgula(total),
                  QString(),
                  QString(),
                  rs["FretePagoPessoa"].toBool() ? QStringLiteral("1") : QStringLiteral("2")};
    for (int i = 27; i <= 32; ++i) f << QString();
    f << (titulos >= 2 ? QStringLiteral("1") : QStringLiteral("2")) << QString() << QString()
      << (titulos > 0 ? QString::number(titulos) : QString());
    QString linha = f.join(QLatin1Char('|'));
    if (titulos == 0) linha += QLatin1Char('|');
    linhas << linha;
    return true;
}

int nfvcRegistros21(long plTransacao, QStringList& linhas)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoProduto.Quantidade, TransacaoProduto.ValorUnitario, "
                       "TransacaoProduto.ValorItemOriginal, Produto.Codigo, Produto.Descricao, "
                       "Produto.IVASubstituicaoTributaria, Produto.AquiridoDeTerceiros, UnidadeMedida.Simbologia "
                       "FROM (TransacaoProduto INNER JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID) "
                       "LEFT JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
                       "WHERE TransacaoProduto.TransacaoID = ? ORDER BY TransacaoProduto.TransacaoProdutoID"),
        {idEstadual(plTransacao)});
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const double quantidade = rs["Quantidade"].toDouble();
        double unitario = rs["ValorUnitario"].toDouble();
        if (gbImprimirDescontoEspecial) unitario = std::max(unitario, rs["ValorItemOriginal"].toDouble());
        const QString origem = rs["IVASubstituicaoTributaria"].toDouble() > 0 ? QStringLiteral("3")
                               : rs["AquiridoDeTerceiros"].toBool()           ? QStringLiteral("1")
                                                                              : QStringLiteral("2");
        linhas << QStringList{QStringLiteral("21"),
                              QString::number(++n),
                              rs["Codigo"].toString(),
                              origem,
                              recorteEstadual(rs["Descricao"].toString().trimmed(), 120),
                              recorteEstadual(rs["Simbologia"].toString().trimmed(), 6).toUpper(),
                              valorVirgula(quantidade, 3),
                              valorVirgula(unitario),
                              valorVirgula(quantidade * gfArredondar(unitario, 2))}
                      .join(QLatin1Char('|'));
    }
    return n;
}

int nfvcRegistros22(long plTransacao, QStringList& linhas)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ValorOriginal, DataVencimento FROM Lancamento WHERE TransacaoID = ? "
                                 "ORDER BY DataVencimento, LancamentoID"),
                             {idEstadual(plTransacao)});
    // One record per title, also for two equal ones: the installments add up to the document and
    // agree with the count in record 20.
    int n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n)
        linhas << QStringLiteral("22|") + valorVirgula(rs["ValorOriginal"].toDouble()) + QLatin1Char('|')
                      + dataEstadual(rs["DataVencimento"].toDate());
    return n;
}

// A sale invoiced under a hand-typed number: no invoice row, the mark on the transaction.
const QString ksNotaManualEstadual =
    QStringLiteral("Transacao.NotaFiscalManual = 1 AND NOT EXISTS (SELECT NotaFiscalID FROM NotaFiscal WHERE "
                   "NotaFiscal.TransacaoID = Transacao.TransacaoID)");

// What each list takes, for the invoice rows and for the hand-typed numbers alike. An NF-e whose
// use the authority denied is no sale and was never registered: no list reports it.
struct CondicoesEstaduais {
    QString nota, manual;
};
CondicoesEstaduais condicoesEstaduais(const FiltroNFEstadual& f)
{
    const QString naoDenegada =
        QStringLiteral(" AND COALESCE(NotaFiscal.SituacaoID, 0) <> %1").arg(long(transacoes::kNFeDenegada));
    if (f.sistema == SistemaEstadual::NFVC)
        return {QStringLiteral("COALESCE(NotaFiscal.Cancelado, 0) = 0 AND COALESCE(NotaFiscal.SituacaoID, 0) <> 13")
                    + naoDenegada,
                QStringLiteral("COALESCE(Transacao.SituacaoID, 0) <> 13")};
    if (f.funcao == FuncaoNFM1::Inclusao)
        return {QStringLiteral("COALESCE(NotaFiscal.NFEGerado, 0) = 0") + naoDenegada,
                QStringLiteral("COALESCE(Transacao.NFEGerado, 0) = 0")};
    if (f.funcao == FuncaoNFM1::Retificacao)
        return {QStringLiteral("NotaFiscal.NFEGerado = 1") + naoDenegada, QStringLiteral("Transacao.NFEGerado = 1")};
    return {QStringLiteral("NotaFiscal.Cancelado = 1") + naoDenegada, QStringLiteral("Transacao.SituacaoID = 13")};
}

} // namespace

QList<NotaEstadual> gfListarNotasEstaduais(const FiltroNFEstadual& f)
{
    QList<NotaEstadual> lista;
    if (f.modelo == 0) return lista;
    const QString comum =
        QStringLiteral("Transacao.TipoTransacaoID IN (1, 4, 5, 6) AND Transacao.Data >= ? AND Transacao.Data < ? "
                       "AND Transacao.ModeloNFID = ? AND Transacao.SensoID = ? AND Transacao.UnidadeOperacionalID = ?");
    const QVariantList p{f.inicio, f.fim.addDays(1), idEstadual(f.modelo), f.entrada ? 1 : 2, idEstadual(f.unidade)};
    const CondicoesEstaduais c = condicoesEstaduais(f);
    QSet<long> vistos;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Transacao.TransacaoID, Transacao.Data, Transacao.ValorTotalTransacao, Pessoa.Nome, "
                       "NotaFiscal.NumeroNota, NotaFiscal.NFEGerado FROM (Transacao INNER JOIN Pessoa ON "
                       "Transacao.PessoaID = Pessoa.PessoaID) INNER JOIN NotaFiscal ON Transacao.TransacaoID = "
                       "NotaFiscal.TransacaoID WHERE ")
            + comum + QStringLiteral(" AND ") + c.nota
            + QStringLiteral(" ORDER BY Transacao.Data, NotaFiscal.NumeroNota"),
        p);
    for (; !rs.eof(); rs.moveNext()) {
        const long id = long(rs["TransacaoID"].toLongLong());
        if (vistos.contains(id)) continue;
        vistos.insert(id);
        lista << NotaEstadual{id,
                              rs["NumeroNota"].toString(),
                              rs["Data"].toDate(),
                              rs["Nome"].toString().toUpper(),
                              rs["ValorTotalTransacao"].toDouble(),
                              rs["NFEGerado"].toBool()};
    }
    // Hand-typed numbers of transactions that have no invoice row, under the same function.
    db::Recordset manuais = goConexao->consultar(
        QStringLiteral("SELECT Transacao.TransacaoID, Transacao.Data, Transacao.ValorTotalTransacao, Pessoa.Nome, "
                       "Transacao.NumeroNotaManual, Transacao.NFEGerado FROM Transacao INNER JOIN Pessoa ON "
                       "Transacao.PessoaID = Pessoa.PessoaID WHERE ")
            + comum + QStringLiteral(" AND ") + ksNotaManualEstadual + QStringLiteral(" AND ") + c.manual
            + QStringLiteral(" ORDER BY Transacao.Data"),
        p);
    for (; !manuais.eof(); manuais.moveNext()) {
        const long id = long(manuais["TransacaoID"].toLongLong());
        if (vistos.contains(id)) continue;
        vistos.insert(id);
        lista << NotaEstadual{id,
                              manuais["NumeroNotaManual"].toString(),
                              manuais["Data"].toDate(),
                              manuais["Nome"].toString().toUpper(),
                              manuais["ValorTotalTransacao"].toDouble(),
                              manuais["NFEGerado"].toBool()};
    }
    return lista;
}

QString gfNomeArquivoEstadual(const FiltroNFEstadual& f)
{
    return (f.sistema == SistemaEstadual::NFM1 ? QStringLiteral("NFM1") : QStringLiteral("NFVC"))
           + f.inicio.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('A')
           + f.fim.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

QString gfMontarNFVC(const FiltroNFEstadual& f, const QList<long>& ids, comum::Resultado& erro)
{
    erro = comum::Resultado::sucesso();
    QStringList linhas{QStringLiteral("10|1.00|")
                       + gfPegarCampoPorID(f.unidade, QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj"))
                       + QLatin1Char('|') + dataEstadual(f.inicio) + QLatin1Char('|') + dataEstadual(f.fim)};
    int documentos = 0, r21 = 0, r22 = 0;
    double soma = 0;
    for (long id : ids) {
        if (!nfvcRegistro20(id, linhas, erro)) return QString();
        ++documentos;
        r21 += nfvcRegistros21(id, linhas);
        r22 += nfvcRegistros22(id, linhas);
        soma += gfArredondar(
            gfPegarCampoPorID(id, QStringLiteral("Transacao"), QStringLiteral("ValorTotalTransacao")).toDouble(), 2);
    }
    linhas << QStringLiteral("90|%1|%2|%3|").arg(documentos).arg(r21).arg(r22) + valorVirgula(soma);
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

comum::Resultado gfGerarArquivoEstadual(const FiltroNFEstadual& f, const QList<long>& ids, const QString& psPasta,
                                        ArquivoEstadual& a)
{
    a = ArquivoEstadual{};
    comum::Resultado r;
    QString texto;
    if (f.sistema == SistemaEstadual::NFVC)
        texto = gfMontarNFVC(f, ids, r);
    else if (f.sistema == SistemaEstadual::NFM1)
        texto = gfMontarNFM1(f, ids, r);
    else
        return comum::Resultado::falha(QStringLiteral("Sistema para exportação não foi encontrado."),
                                       QStringLiteral("cmbSistema"));
    if (!r) return r;
    a.caminho = arquivos::juntarCaminho(psPasta, gfNomeArquivoEstadual(f));
    QString erro;
    if (!arquivos::gravarArquivoAnsi(a.caminho, texto, &erro))
        return comum::Resultado::falha(QStringLiteral("O arquivo ") + gfNomeArquivoEstadual(f)
                                       + QStringLiteral(" não pôde ser gravado: ") + erro);
    a.exportados = ids;
    return comum::Resultado::sucesso();
}

comum::Resultado gfMarcarNotasGeradas(const QList<long>& ids, qint16 piPermissao)
{
    if (ids.isEmpty()) return comum::Resultado::sucesso();
    QStringList marcas;
    QVariantList valores;
    for (long id : ids) {
        marcas << QStringLiteral("?");
        valores << idEstadual(id);
    }
    const QString lista = QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString notas = QStringLiteral("UPDATE NotaFiscal SET NFEGerado = 1 WHERE TransacaoID") + lista;
    // A group that may not write is told so before any transaction opens.
    if (piPermissao == 0) return comum::resultadoSql(gfExecutarSQL(notas, piPermissao, false, valores));
    // The invoice rows, and the sales under a hand-typed number, which have none: both at once.
    return comum::gravarEmTransacao([&] {
        return gfExecutarSQL(notas, piPermissao, false, valores) == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("UPDATE Transacao SET NFEGerado = 1 WHERE TransacaoID") + lista
                                    + QStringLiteral(" AND ") + ksNotaManualEstadual,
                                piPermissao, false, valores)
                      == kSqlExecutado;
    });
}

} // namespace fiscal

#include "transactions/impressao_venda.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/moldura_relatorio.h"
#include "platform/db/conexao.h"

#include <QStringList>
#include <cmath>

namespace transacoes {
namespace {

QVariant textoImpressao(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

const QStringList kColunasImpressao{QStringLiteral("TransacaoID"),   QStringLiteral("Grupo"),
                                    QStringLiteral("Referencia"),    QStringLiteral("Descricao"),
                                    QStringLiteral("Quantidade"),    QStringLiteral("ValorVenda"),
                                    QStringLiteral("ValorDesconto"), QStringLiteral("ValorVendaLiquida"),
                                    QStringLiteral("AliquotaICMS"),  QStringLiteral("AliquotaIPI"),
                                    QStringLiteral("AliquotaISS")};

struct LinhaImpressao {
    QString grupo, referencia, descricao;
    QVariant quantidade, venda, desconto, liquida, icms, ipi, iss;
};

QVariant valorImpressao(double v) { return gfArredondar(v, 2); }
// Quantities and unit values as the lines keep them: with the configured decimals, so that a
// line of 1 000 at 0,0875 prints as it was sold.
double quantidadeImpressao(double v) { return gfFormatarQuantidadeSQL(v).toDouble(); }
double unitarioImpressao(double v) { return gfFormatarValorUnitarioSQL(v).toDouble(); }

} // namespace

ImpressaoVenda montarImpressaoVenda(long plTransacaoId, qint16 piPermissao)
{
    QList<LinhaImpressao> linhas;
    QVariantList totais; // Vlr. Total of each row: the line's stored total, Null on the others
    double bruto = 0, liquido = 0;
    {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral(
                "SELECT P.Codigo, P.Descricao, T.ValorUnitario, T.Quantidade, T.ValorAliquotaICMS, "
                "T.ValorAliquotaIPI, T.ValorItemOriginal, T.ValorTotal FROM TransacaoProduto T INNER JOIN Produto P ON "
                "P.ProdutoID = T.ProdutoID WHERE T.TransacaoID = ? ORDER BY T.TransacaoProdutoID"),
            {qlonglong(plTransacaoId)});
        QList<LinhaImpressao> itens;
        QVariantList totaisItens;
        double brutoItens = 0, liquidoItens = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const double unitario = unitarioImpressao(rs["ValorUnitario"].toDouble());
            const double original = unitarioImpressao(rs["ValorItemOriginal"].toDouble());
            const double quantidade = quantidadeImpressao(rs["Quantidade"].toDouble());
            const double total = gfArredondar(rs["ValorTotal"].toDouble(), 2);
            itens << LinhaImpressao{{},
                                    rs["Codigo"].toString(),
                                    rs["Descricao"].toString(),
                                    quantidade,
                                    original,
                                    unitarioImpressao(std::max(0.0, original - unitario)),
                                    unitario,
                                    valorImpressao(rs["ValorAliquotaICMS"].toDouble()),
                                    valorImpressao(rs["ValorAliquotaIPI"].toDouble()),
                                    {}};
            totaisItens << total;
            brutoItens += gfArredondar(original * quantidade, 2);
            liquidoItens += total;
        }
        if (!itens.isEmpty()) {
            linhas << LinhaImpressao{kGrupoProdutosImpressao, {}, {}, {}, {}, {}, {}, {}, {}, {}};
            linhas << itens;
            totais << QVariant() << totaisItens << QVariant();
            // The summary adds up what the lines hold: their stored totals, so it meets the
            // transaction's products total.
            linhas << LinhaImpressao{{},
                                     {},
                                     kResumoProdutosImpressao,
                                     {},
                                     valorImpressao(brutoItens),
                                     valorImpressao(std::max(0.0, brutoItens - liquidoItens)),
                                     valorImpressao(liquidoItens),
                                     {},
                                     {},
                                     {}};
        }
        bruto += brutoItens;
        liquido += liquidoItens;
    }
    {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral(
                "SELECT S.Codigo, S.Descricao, T.Quantidade, T.ValorUnitario, T.PercentualISS, "
                "T.ComplementoServico, T.ValorTotal FROM TransacaoServico T INNER JOIN Servico S ON S.ServicoID = "
                "T.ServicoID WHERE T.TransacaoID = ? ORDER BY T.TransacaoServicoID"),
            {qlonglong(plTransacaoId)});
        QList<LinhaImpressao> servicos;
        QVariantList totaisServicos;
        double totalServicos = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const double unitario = unitarioImpressao(rs["ValorUnitario"].toDouble());
            const double quantidade = quantidadeImpressao(rs["Quantidade"].toDouble());
            const double total = gfArredondar(rs["ValorTotal"].toDouble(), 2);
            servicos << LinhaImpressao{{},
                                       rs["Codigo"].toString(),
                                       rs["Descricao"].toString() + QLatin1Char(' ')
                                           + rs["ComplementoServico"].toString(),
                                       quantidade,
                                       unitario,
                                       {},
                                       unitario,
                                       {},
                                       {},
                                       valorImpressao(rs["PercentualISS"].toDouble())};
            totaisServicos << total;
            totalServicos += total;
        }
        if (!servicos.isEmpty()) {
            linhas << LinhaImpressao{kGrupoServicosImpressao, {}, {}, {}, {}, {}, {}, {}, {}, {}};
            linhas << servicos;
            totais << QVariant() << totaisServicos << QVariant();
            linhas << LinhaImpressao{{},
                                     {},
                                     kResumoServicosImpressao,
                                     {},
                                     valorImpressao(totalServicos),
                                     {},
                                     valorImpressao(totalServicos),
                                     {},
                                     {},
                                     {}};
        }
    }
    ImpressaoVenda resultado;
    const comum::Resultado r =
        gfConstruirTrabalho(QStringLiteral("RelatorioMovimento"), piPermissao, [&](ConstrucaoTrabalho& t) {
            int passo = t.limpar();
            for (const LinhaImpressao& l : linhas) {
                if (passo != kSqlExecutado) break;
                passo =
                    t.inserir(kColunasImpressao, {qlonglong(plTransacaoId), textoImpressao(l.grupo),
                                                  textoImpressao(l.referencia), textoImpressao(l.descricao),
                                                  l.quantidade, l.venda, l.desconto, l.liquida, l.icms, l.ipi, l.iss});
            }
            return passo;
        });
    static_cast<comum::Resultado&>(resultado) = r;
    resultado.desconto = gfArredondar(std::max(0.0, bruto - liquido), 2);
    resultado.totais = totais;
    return resultado;
}

QString textoVencimentosImpressao(long plTransacaoId)
{
    QStringList partes;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ValorOriginal, DataVencimento FROM Lancamento WHERE "
                                                           "TransacaoID = ? ORDER BY DataVencimento, LancamentoID"),
                                            {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext())
        partes << rs["DataVencimento"].toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                      + gfFormatarValor(rs["ValorOriginal"].toDouble());
    return partes.join(QStringLiteral(" | "));
}

} // namespace transacoes

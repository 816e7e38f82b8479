#include "transactions/importacao_cfop.h"

#include "common/execucao.h"
#include "platform/planilha/leitor_xlsx.h"
#include "platform/ui/servicos.h"
#include "transactions/natureza.h"

#include <QRegularExpression>
#include <QSet>

namespace transacoes {

namespace {

QVariant textoCFOP(const QString& t)
{
    const QString aparado = t.trimmed();
    return aparado.isEmpty() ? QVariant() : QVariant(aparado);
}

// A whole number as a sheet stores it ("5", "5.0"); -1 otherwise.
int inteiroCFOP(const QString& t)
{
    static const QRegularExpression inteiro(QStringLiteral("^(\\d{1,3})(\\.0+)?$"));
    const QRegularExpressionMatch m = inteiro.match(t.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString motivoLinhaCFOP(const QString& a, const QString& b, int senso, int tipo)
{
    static const QRegularExpression cfop(QStringLiteral("^\\d{4}(\\.0+)?$"));
    if (!cfop.match(a.trimmed()).hasMatch())
        return QStringLiteral("o CFOP \"%1\" da coluna A não tem quatro dígitos").arg(a);
    if (b.trimmed().isEmpty()) return QStringLiteral("falta a descrição na coluna B");
    if (senso < 1 || senso > 3) return QStringLiteral("o sentido da coluna E deve ser 1, 2 ou 3");
    static const QList<int> tipos{1, 2, 4, 5, 6, 7, 8};
    if (!tipos.contains(tipo)) return QStringLiteral("o tipo da coluna K deve ser 1, 2, 4, 5, 6, 7 ou 8");
    return QString();
}

} // namespace

QString sufixoEscopoCFOP(const QString& psCfop)
{
    const QChar primeiro = psCfop.trimmed().isEmpty() ? QChar() : psCfop.trimmed().at(0);
    if (primeiro == QLatin1Char('1') || primeiro == QLatin1Char('5')) return QStringLiteral(" (DE)");
    if (primeiro == QLatin1Char('2') || primeiro == QLatin1Char('6')) return QStringLiteral(" (FE)");
    return QStringLiteral(" (FP)");
}

LeituraCFOP lerPlanilhaCFOP(const QString& psCaminho)
{
    LeituraCFOP leitura;
    QString erro;
    const std::optional<planilha::FolhaXlsx> folha =
        planilha::lerFolhaXlsx(psCaminho, QStringLiteral("Plan1"), erro);
    if (!folha) {
        leitura.erro = erro;
        return leitura;
    }
    for (int n = kPrimeiraLinhaCFOP; n <= kUltimaLinhaCFOP; ++n) {
        const QString a = folha->celula(n, 1).trimmed();
        if (a.isEmpty()) continue;
        const QString b = folha->celula(n, 2);
        const int senso = inteiroCFOP(folha->celula(n, QStringLiteral("E")));
        const int tipo = inteiroCFOP(folha->celula(n, QStringLiteral("K")));
        if (const QString motivo = motivoLinhaCFOP(a, b, senso, tipo); !motivo.isEmpty()) {
            leitura.linhas.clear();
            leitura.erro =
                QStringLiteral("A linha %1 da planilha é inválida: %2. Nenhuma natureza foi importada.")
                    .arg(n)
                    .arg(motivo);
            return leitura;
        }
        LinhaCFOP l;
        l.linha = n;
        const QString digitos = a.left(4);
        l.codigo = digitos.left(1) + QLatin1Char('.') + digitos.mid(1);
        l.descricao = b.trimmed().left(95) + sufixoEscopoCFOP(digitos);
        l.abreviacao = folha->celula(n, 3).trimmed().left(40);
        l.classificacao = folha->celula(n, 4).trimmed().left(255);
        l.sensoID = senso;
        l.tipoNatureza = tipo;
        leitura.linhas << l;
    }
    return leitura;
}

ResultadoImportacaoCFOP importarPlanilhaCFOP(const QString& psCaminho, qint16 piPermissao,
                                             const AoImportarCFOP& pfProgresso)
{
    ResultadoImportacaoCFOP r;
    const LeituraCFOP leitura = lerPlanilhaCFOP(psCaminho);
    if (!leitura.valida()) {
        r.resultado = comum::Resultado::emCaixa(leitura.erro, comum::Caixa::Erro);
        return r;
    }
    const long unidade = ui::servicos().unidadeAtual();
    r.resultado = comum::gravarEmTransacao([&] {
        r.inseridas = r.existentes = 0;
        QSet<QString> vistos;
        for (const LinhaCFOP& l : leitura.linhas) {
            if (vistos.contains(l.codigo) || codigoNaturezaDuplicado(l.codigo, 0)) {
                ++r.existentes;
                continue;
            }
            vistos.insert(l.codigo);
            if (pfProgresso) pfProgresso(l);
            const int feito = gfInserirComNovoID(QStringLiteral("Natureza"), [&](long chave) {
                return gfExecutarSQL(
                    QStringLiteral(
                        "INSERT INTO Natureza (UnidadeOperacionalID, NaturezaID, TipoNatureza, Descricao, "
                        "Abreviacao, Codigo, Classificacao, SensoID, PlanoContaID, TributacaoPISID, "
                        "TributacaoCOFINSID, TributacaoIPIID, TributacaoIPIEnqId) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, Null, Null, Null, Null, Null)"),
                    piPermissao, true,
                    {qlonglong(unidade), qlonglong(chave), l.tipoNatureza, textoCFOP(l.descricao),
                     textoCFOP(l.abreviacao), textoCFOP(l.codigo), textoCFOP(l.classificacao), l.sensoID});
            });
            if (feito != kSqlExecutado) {
                comum::Resultado falha = comum::Resultado::falha(comum::kErroGravacao);
                falha.detalhe = QStringLiteral("Linha %1 da planilha (CFOP %2): %3")
                                    .arg(l.linha)
                                    .arg(l.codigo, gfUltimoErroSQL());
                return falha;
            }
            ++r.inseridas;
        }
        return comum::Resultado::sucesso(
            QStringLiteral("%1 natureza(s) importada(s); %2 já cadastrada(s).").arg(r.inseridas).arg(r.existentes));
    });
    if (!r.resultado.ok) r.inseridas = 0;
    return r;
}

} // namespace transacoes

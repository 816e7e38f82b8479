#include "notas_impressas/importacao_layout.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/erro.h"
#include "platform/db/recordset.h"

#include <QSet>
#include <stdexcept>
#include <vector>

namespace notas {

namespace {

// 50,000 twips: 88 cm, past any form a printer takes; fonts up to 72 points.
constexpr long kMaximoPosicaoLayout = 50000;
constexpr long kMaximoFonteLayout = 72;

struct LinhaImportada {
    long campo, tipo, ordem, linha, coluna, tamanho;
    bool negrito, imprimir;
    QString fonte;
};

long numeroImportado(db::Recordset& rs, const char* coluna, int piLinha)
{
    const db::Valor v = rs[QLatin1String(coluna)];
    bool ok = false;
    const long n = long(v.toString().trimmed().toLongLong(&ok));
    if (v.isNull() || !ok)
        throw std::runtime_error(QStringLiteral("Linha %1: a coluna %2 está vazia ou não é um número inteiro.")
                                     .arg(piLinha)
                                     .arg(QLatin1String(coluna))
                                     .toStdString());
    return n;
}

// A position on the form (in twips, within the largest paper) or a font size, in its range.
long numeroNaFaixa(db::Recordset& rs, const char* coluna, int piLinha, long plMinimo, long plMaximo)
{
    const long n = numeroImportado(rs, coluna, piLinha);
    if (n < plMinimo || n > plMaximo)
        throw std::runtime_error(QStringLiteral("Linha %1: a coluna %2 vale %3, fora da faixa de %4 a %5.")
                                     .arg(piLinha)
                                     .arg(QLatin1String(coluna))
                                     .arg(n)
                                     .arg(plMinimo)
                                     .arg(plMaximo)
                                     .toStdString());
    return n;
}

QSet<long> camposDoCatalogo()
{
    QSet<long> campos;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT CampoNotaID FROM CampoNota"));
    for (; !rs.eof(); rs.moveNext()) campos.insert(long(rs.campo(0).toLongLong()));
    return campos;
}

// The file's rows, judged whole: any bad row throws with its place.
std::vector<LinhaImportada> lerArquivoLayout(const QString& psArquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = psArquivo;
    p.somenteLeitura = true;
    std::unique_ptr<db::Conexao> fonte = db::Conexao::abrir(p);
    const QSet<long> catalogo = camposDoCatalogo();
    std::vector<LinhaImportada> linhas;
    db::Recordset rs =
        fonte->consultar(QStringLiteral("SELECT CampoNotaID, TipoNotaID, Ordem, Linha, Coluna, "
                                        "TamanhoFonte, Negrito, Imprimir, NomeFonte FROM CoordenadaNota"));
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        if (n > kMaximoLinhasImportacao) {
            const QString excesso = QStringLiteral("O arquivo tem mais de %1 linhas de layout.");
            throw std::runtime_error(excesso.arg(kMaximoLinhasImportacao).toStdString());
        }
        LinhaImportada l;
        l.campo = numeroImportado(rs, "CampoNotaID", n);
        l.tipo = numeroImportado(rs, "TipoNotaID", n);
        l.ordem = numeroImportado(rs, "Ordem", n);
        l.linha = numeroNaFaixa(rs, "Linha", n, 0, kMaximoPosicaoLayout);
        l.coluna = numeroNaFaixa(rs, "Coluna", n, 0, kMaximoPosicaoLayout);
        l.tamanho = numeroNaFaixa(rs, "TamanhoFonte", n, 1, kMaximoFonteLayout);
        l.negrito = rs["Negrito"].toBool();
        l.imprimir = rs["Imprimir"].toBool();
        const db::Valor fonteLinha = rs["NomeFonte"];
        l.fonte = fonteLinha.toString();
        if (fonteLinha.isNull() || l.fonte.isEmpty())
            throw std::runtime_error(QStringLiteral("Linha %1: a coluna NomeFonte está vazia.").arg(n).toStdString());
        if (!catalogo.contains(l.campo))
            throw std::runtime_error(QStringLiteral("Linha %1: o campo %2 não existe neste banco de dados.")
                                         .arg(n)
                                         .arg(l.campo)
                                         .toStdString());
        linhas.push_back(std::move(l));
    }
    rs.fechar();
    fonte->fechar();
    return linhas;
}

comum::Resultado falhaImportacao(const QString& psCausa)
{
    comum::Resultado r = comum::Resultado::falha(kErroImportacao);
    r.detalhe = psCausa;
    return r;
}

} // namespace

comum::Resultado importarLayoutNota(const QString& psArquivo, long plUnidade, qint16 piPermissao)
{
    const QString apagar = QStringLiteral("DELETE FROM CoordenadaNota WHERE UnidadeOperacionalID = ?");
    if (piPermissao == 0) {
        // The write routine shows the refusal and writes nothing.
        gfExecutarSQL(apagar, piPermissao, false, {qlonglong(plUnidade)});
        return comum::Resultado::falha({});
    }
    std::vector<LinhaImportada> linhas;
    try {
        linhas = lerArquivoLayout(psArquivo);
    } catch (const std::exception& e) {
        return falhaImportacao(comum::descricaoErro(e));
    }
    comum::Resultado r = comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (gfExecutarSQL(apagar, piPermissao, false, {qlonglong(plUnidade)}) != kSqlExecutado)
                return falhaImportacao(gfUltimoErroSQL());
            for (const LinhaImportada& l : linhas) {
                const QVariantList valores{qlonglong(l.campo),   qlonglong(plUnidade),
                                           qlonglong(l.tipo),    qlonglong(l.ordem),
                                           qlonglong(l.linha),   qlonglong(l.coluna),
                                           qlonglong(l.tamanho), l.negrito ? 1 : 0,
                                           l.imprimir ? 1 : 0,   l.fonte};
                const int res = gfExecutarSQL(
                    QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, "
                                   "Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, false, valores);
                if (res != kSqlExecutado) return falhaImportacao(gfUltimoErroSQL());
            }
            return comum::Resultado::sucesso(kImportacaoFinalizada);
        },
        kErroImportacao);
    return r;
}

} // namespace notas

#include "parties/etiquetas_mala.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "common/moldura_relatorio.h"

namespace pessoas {

namespace {

inline constexpr int kLinhasEtiqueta = 5;
inline constexpr int kColunasFolha = 3;

QString textoEtiqueta(const db::Recordset& rs, const char* coluna)
{
    return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(coluna)))).trimmed();
}

EnderecoEtiqueta lerEndereco(const db::Recordset& rs)
{
    EnderecoEtiqueta e;
    e.nome = textoEtiqueta(rs, "Nome");
    e.logradouro = textoEtiqueta(rs, "Logradouro");
    e.numero = textoEtiqueta(rs, "Numero");
    e.complemento = textoEtiqueta(rs, "Complemento");
    e.cep = textoEtiqueta(rs, "Cep");
    e.pais = textoEtiqueta(rs, "DescricaoPais");
    e.uf = textoEtiqueta(rs, "UF");
    e.cidade = textoEtiqueta(rs, "DescricaoCidade");
    e.bairro = textoEtiqueta(rs, "DescricaoBairro");
    return e;
}

// Builds a work table's rows in one transaction (none without permission: every
// statement is refused then, in its own box). An error no statement told is answered
// for the error box.
comum::Resultado construir(const QString& psTabela, qint16 piPermissao,
                           const std::function<int(ConstrucaoTrabalho&)>& pfPassos)
{
    const comum::Resultado r = gfConstruirTrabalho(psTabela, piPermissao, pfPassos);
    if (r.ok || r.detalhe.isEmpty()) return r;
    return comum::Resultado::emCaixa(r.detalhe, comum::Caixa::Erro);
}

QString colunaFolha(int coluna, int linha)
{
    return QStringLiteral("Coluna%1Linha%2").arg(QChar(u'A' + coluna)).arg(linha + 1);
}

} // namespace

QList<EnderecoEtiqueta> lerEnderecosEtiqueta(const QString& psSelecao)
{
    QList<EnderecoEtiqueta> lista;
    db::Recordset rs = goConexao->consultar(psSelecao);
    for (; !rs.eof(); rs.moveNext()) lista << lerEndereco(rs);
    rs.fechar();
    return lista;
}

QStringList linhasEtiqueta(const EnderecoEtiqueta& e, int piModelo, const QString& psRodape)
{
    const bool folha = piModelo == kModeloPimacoA4255;
    QString rua = e.logradouro + (folha ? QStringLiteral(",") : QStringLiteral(", ")) + e.numero;
    if (!e.complemento.isEmpty()) rua += QStringLiteral(" - ") + e.complemento;
    const QString local =
        e.bairro + QStringLiteral(" - ") + e.cidade + (folha ? QStringLiteral("/") : QStringLiteral(" / ")) + e.uf;
    return {e.nome, rua, local, gfFormatarCep(e.cep), psRodape};
}

std::optional<LayoutMala> lerLayoutMala()
{
    std::optional<LayoutMala> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NomeFonte, TamanhoFonte, EspacamentoEntreLinha, AlturaInicial, EsquerdaInicial, "
                       "QuantidadeEtiquetasHorizontal, QuantidadeEtiquetasVertical, EspacamentoEtiquetasHorizontal, "
                       "EspacamentoEtiquetasVertical FROM ConfiguracaoMala ORDER BY ConfiguracaoMalaID"));
    if (!rs.eof()) {
        auto n = [&](const char* c) { return gfTratarNuloInteiro(rs.campo(QLatin1String(c))); };
        l.emplace();
        l->nomeFonte = textoEtiqueta(rs, "NomeFonte");
        l->tamanhoFonte = n("TamanhoFonte");
        l->espacamentoEntreLinha = n("EspacamentoEntreLinha");
        l->alturaInicial = n("AlturaInicial");
        l->esquerdaInicial = n("EsquerdaInicial");
        l->horizontal = n("QuantidadeEtiquetasHorizontal");
        l->vertical = n("QuantidadeEtiquetasVertical");
        l->espacamentoHorizontal = n("EspacamentoEtiquetasHorizontal");
        l->espacamentoVertical = n("EspacamentoEtiquetasVertical");
    }
    rs.fechar();
    return l;
}

int gravarLayoutMala(const LayoutMala& l, qint16 piPermissao)
{
    return gfExecutarSQL(
        QStringLiteral("UPDATE ConfiguracaoMala SET NomeFonte = ?, TamanhoFonte = ?, EspacamentoEntreLinha = ?, "
                       "AlturaInicial = ?, EsquerdaInicial = ?, EspacamentoEtiquetasHorizontal = ?, "
                       "EspacamentoEtiquetasVertical = ?, QuantidadeEtiquetasHorizontal = ?, "
                       "QuantidadeEtiquetasVertical = ?"),
        piPermissao, true,
        {l.nomeFonte.trimmed(), l.tamanhoFonte, l.espacamentoEntreLinha, l.alturaInicial, l.esquerdaInicial,
         l.espacamentoHorizontal, l.espacamentoVertical, l.horizontal, l.vertical});
}

std::optional<QString> falhaLayoutMala(const LayoutMala& l)
{
    if (l.horizontal < 1) return QStringLiteral("Quantidade de Etiquetas na Horizontal deve ser maior do que Zero.");
    if (l.vertical < 1) return QStringLiteral("Quantidade de Etiquetas na Vertical deve ser maior do que Zero.");
    return std::nullopt;
}

QList<TextoEtiqueta> posicionarEtiquetas(const LayoutMala& l, const QList<QStringList>& pEtiquetas)
{
    QList<TextoEtiqueta> textos;
    if (falhaLayoutMala(l)) return textos;
    QList<QStringList> fila; // the labels of the row being filled
    int pagina = 1, linhasNaPagina = 0;
    double topo = 0;
    for (qsizetype k = 0; k < pEtiquetas.size(); ++k) {
        if (linhasNaPagina == l.vertical) {
            ++pagina;
            topo = 0;
            linhasNaPagina = 0;
        }
        fila << pEtiquetas[k];
        if (fila.size() < l.horizontal && k + 1 < pEtiquetas.size()) continue;
        for (int i = 0; i < kLinhasEtiqueta; ++i)
            for (qsizetype j = 0; j < fila.size(); ++j) {
                const QString linha = fila[j].value(i);
                if (linha.isEmpty()) continue;
                textos << TextoEtiqueta{pagina, double(l.esquerdaInicial) + double(j) * l.espacamentoHorizontal,
                                        double(l.alturaInicial) + topo + double(i) * l.espacamentoEntreLinha, linha,
                                        i == 0};
            }
        fila.clear();
        topo += 4.0 * l.espacamentoEntreLinha + l.espacamentoVertical;
        ++linhasNaPagina;
    }
    return textos;
}

comum::Resultado gravarEtiquetasPersonalizadas(const QList<EnderecoEtiqueta>& pEnderecos, int piCopias,
                                               qint16 piPermissao)
{
    const QVariant unidade = qlonglong(ui::servicos().unidadeAtual());
    return construir(QStringLiteral("EtiquetaMala"), piPermissao, [&](ConstrucaoTrabalho& t) {
        int r = t.limpar();
        for (int copia = 0; copia < piCopias && r == kSqlExecutado; ++copia)
            for (const EnderecoEtiqueta& e : pEnderecos) {
                r = gfExecutarSQL(
                    QStringLiteral("INSERT INTO EtiquetaMala (UnidadeOperacionalID, NumeroHD, Nome, Logradouro, "
                                   "Numero, Complemento, Cep, DescricaoPais, UF, DescricaoCidade, DescricaoBairro) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, true,
                    {unidade, gsNumeroHD, e.nome, e.logradouro, e.numero, e.complemento, e.cep, e.pais, e.uf,
                     e.cidade, e.bairro});
                if (r != kSqlExecutado) break;
            }
        return r;
    });
}

QList<EnderecoEtiqueta> lerEtiquetasPersonalizadas()
{
    QList<EnderecoEtiqueta> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Nome, Logradouro, Numero, Complemento, Cep, DescricaoPais, UF, DescricaoCidade, "
                       "DescricaoBairro FROM EtiquetaMala WHERE NumeroHD = ? ORDER BY Nome"),
        {gsNumeroHD});
    for (; !rs.eof(); rs.moveNext()) lista << lerEndereco(rs);
    rs.fechar();
    return lista;
}

comum::Resultado gravarFolhaEtiquetas(const QList<EnderecoEtiqueta>& pEnderecos, int piCopias, const QString& psRodape,
                                      qint16 piPermissao)
{
    QList<QStringList> etiquetas;
    for (const EnderecoEtiqueta& e : pEnderecos)
        for (int copia = 0; copia < piCopias; ++copia)
            etiquetas << linhasEtiqueta(e, kModeloPimacoA4255, psRodape);
    return construir(QStringLiteral("EtiquetaMalaPadrao"), piPermissao, [&](ConstrucaoTrabalho& t) {
        int r = t.limpar();
        for (qsizetype inicio = 0; inicio < etiquetas.size() && r == kSqlExecutado; inicio += kColunasFolha) {
            QStringList colunas;
            QVariantList valores;
            for (int c = 0; c < kColunasFolha; ++c)
                for (int linha = 0; linha < kLinhasEtiqueta; ++linha) {
                    colunas << colunaFolha(c, linha);
                    valores << (inicio + c < etiquetas.size() ? QVariant(etiquetas[inicio + c][linha]) : QVariant());
                }
            r = t.inserir(colunas, valores);
        }
        return r;
    });
}

report::Dados lerFolhaEtiquetas()
{
    return report::Dados::daTabelaTrabalho(*goConexao, QStringLiteral("EtiquetaMalaPadrao"), gsNumeroHD,
                                           {QStringLiteral("EtiquetaMalaPadraoID")});
}

std::unique_ptr<report::Relatorio> gfCriarRptP4255()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptP4255");
    r->orientacao = report::Orientacao::Retrato;
    // Three columns of 63.5 mm centred on the A4 sheet, nine label rows a page.
    r->margens = QMarginsF(553, 250, 553, 250);
    const report::Fonte fonte{QStringLiteral("Arial"), 8.25};
    const double esquerdas[kColunasFolha] = {30, 3765, 7290};
    const double topos[kLinhasEtiqueta] = {630, 850, 1090, 1330, 1570};
    report::Secao& d = r->detalhe();
    d.altura = 1815;
    for (int c = 0; c < kColunasFolha; ++c)
        for (int linha = 0; linha < kLinhasEtiqueta; ++linha) {
            const QString coluna = colunaFolha(c, linha);
            d.campo(coluna, QRectF(esquerdas[c], topos[linha], 3330, 240), coluna).comFonte(fonte);
        }
    return r;
}

} // namespace pessoas

#include "common/moldura_relatorio.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/identificador.h"
#include "platform/report/erro.h"
#include "common/versao.h"

#include <QRegularExpression>

namespace {

constexpr double kAlturaLinha = 260;

void definirSeExiste(report::Relatorio& r, const QString& nome, const QString& texto)
{
    if (r.procurar(nome))
        r.definirTexto(nome, texto);
}

QString rotuloBanco(const QString& nome)
{
    if (!db::identificadorValido(nome))
        throw std::invalid_argument("nome de tabela ou coluna inválido: " + nome.toStdString());
    return nome;
}

} // namespace

QString gfTextoRodapeRelatorio()
{
    // The version check also leaves the program's version in glParametro1; a report
    // screen may be using that parameter, so it is put back.
    const long parametro = glParametro1;
    long versao = 0;
    gfVerificarVersaoBD(versao);
    glParametro1 = parametro;
    return QStringLiteral("Vantorel ") + gsTituloSistema + QLatin1Char(' ') + gfTextoVersao(versao);
}

CabecalhoPadrao gfMontarCabecalhoPadrao(report::Relatorio& r, const QString& psTitulo, bool pbComFormula,
                                        bool pbComEmpresa)
{
    const double largura = r.larguraUtil();
    report::Secao& s = r.cabecalhoPagina();
    const double lateral = 2400;
    s.rotulo(QStringLiteral("lblTitulo"), QRectF(lateral, 0, largura - 2 * lateral, 320), psTitulo)
        .comTamanho(12)
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    s.especial(QStringLiteral("lblPagina"), QRectF(largura - lateral, 0, lateral, kAlturaLinha),
               report::Especial::PaginaDeTotal, QStringLiteral("Página %p de %P"))
        .alinhado(report::Alinhamento::Direita);
    s.especial(QStringLiteral("lblData"), QRectF(largura - lateral, kAlturaLinha, lateral / 2, kAlturaLinha),
               report::Especial::Data)
        .alinhado(report::Alinhamento::Direita);
    s.especial(QStringLiteral("lblHora"), QRectF(largura - lateral / 2, kAlturaLinha, lateral / 2, kAlturaLinha),
               report::Especial::Hora)
        .alinhado(report::Alinhamento::Direita);
    double topo = 360;
    if (pbComEmpresa) {
        s.rotulo(QStringLiteral("lblEmpresa"), QRectF(0, topo, largura - lateral, kAlturaLinha), QString())
            .comNegrito();
        topo += kAlturaLinha;
    }
    if (pbComFormula) {
        s.rotulo(QStringLiteral("lblFormula"), QRectF(0, topo, largura - lateral, kAlturaLinha), QString());
        topo += kAlturaLinha;
    }
    topo += 40;
    s.linha(QStringLiteral("linCabecalho"), QPointF(0, topo), QPointF(largura, topo));
    topo += 40;
    s.altura = topo;

    report::Secao& rodape = r.rodapePagina();
    rodape.linha(QStringLiteral("linRodape"), QPointF(0, 40), QPointF(largura, 40));
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(0, 80, largura, kAlturaLinha), QStringLiteral("Vantorel"))
        .comTamanho(7);
    rodape.altura = 80 + kAlturaLinha;
    return {&s, topo};
}

void gfAdicionarLegendas(report::Relatorio& r, double pdTopo, const QList<ColunaCabecalho>& pColunas)
{
    report::Secao& s = r.cabecalhoPagina();
    int i = 0;
    for (const ColunaCabecalho& c : pColunas)
        s.rotulo(QStringLiteral("lblColuna%1").arg(++i), QRectF(c.esquerda, pdTopo, c.largura, kAlturaLinha), c.legenda)
            .comNegrito()
            .alinhado(c.alinhamento);
    const double base = pdTopo + kAlturaLinha + 20;
    s.linha(QStringLiteral("linLegendas"), QPointF(0, base), QPointF(r.larguraUtil(), base));
    s.altura = base + 40;
}

void gfPreencherRotulosPadrao(report::Relatorio& r, const QString& psTitulo, const QString& psFiltro)
{
    definirSeExiste(r, QStringLiteral("lblEmpresa"), gsNomeEmpresa);
    definirSeExiste(r, QStringLiteral("lblFormula"), psFiltro);
    if (!psTitulo.isEmpty())
        definirSeExiste(r, QStringLiteral("lblTitulo"), psTitulo);
    definirSeExiste(r, QStringLiteral("lblZelk"), gfTextoRodapeRelatorio());
}

ConstrucaoTrabalho::ConstrucaoTrabalho(const QString& psTabela, qint16 piPermissao)
    : tabela_(rotuloBanco(psTabela)), permissao_(piPermissao)
{}

int ConstrucaoTrabalho::limpar()
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ") + tabela_ + QStringLiteral(" WHERE NumeroHD = ?"), permissao_,
                         false, {gsNumeroHD});
}

int ConstrucaoTrabalho::inserir(const QStringList& psColunas, const QVariantList& pvValores)
{
    QStringList colunas{gfColunaChave(tabela_)};
    for (const QString& c : psColunas)
        colunas << rotuloBanco(c);
    colunas << QStringLiteral("NumeroHD");
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + tabela_ + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    return gfInserirComNovoID(tabela_, [&](long chave) {
        QVariantList valores{QVariant::fromValue<qlonglong>(chave)};
        valores += pvValores;
        valores << gsNumeroHD;
        return gfExecutarSQL(sql, permissao_, false, valores);
    });
}

report::Dados ConstrucaoTrabalho::ler(const QStringList& psOrdem) const
{
    return report::Dados::daTabelaTrabalho(*goConexao, tabela_, gsNumeroHD, psOrdem);
}

namespace {
int gCachesDoTrabalho = 0; // the outermost sets the cache and gives it back
}

CacheDoTrabalho::CacheDoTrabalho()
{
    if (gCachesDoTrabalho++ == 0 && goConexao) goConexao->definirCachePaginas(kCacheDoTrabalhoKiB);
}

CacheDoTrabalho::~CacheDoTrabalho()
{
    try {
        if (--gCachesDoTrabalho == 0 && goConexao && goConexao->aberta()) goConexao->definirCachePaginas(0);
    } catch (...) {
    }
}

comum::Resultado gfConstruirTrabalho(const QString& psTabela, qint16 piPermissao,
                                     const std::function<int(ConstrucaoTrabalho&)>& pfPassos)
{
    const CacheDoTrabalho cache;
    const auto passos = [&] {
        ConstrucaoTrabalho trabalho(psTabela, piPermissao);
        return pfPassos(trabalho) == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha({});
    };
    if (piPermissao != 0) return comum::gravarEmTransacao(passos);
    try {
        return passos();
    } catch (const std::exception& e) {
        comum::Resultado r = comum::Resultado::falha(comum::kErroGravacao);
        r.detalhe = comum::descricaoErro(e);
        return r;
    }
}

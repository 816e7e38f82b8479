// The designs of frmRelCl: rptClien (short), rptCliAn (detailed), rptCliAnR (condensed).
#include "common/moldura_relatorio.h"
#include "reports/colunas_relatorio.h"
#include "reports/pessoas_relatorio.h"

namespace relatorios {

// Builds the short listing from a single description handed to gfCriarLista. Each column names its
// caption first and its data field second, and the two may differ: the caption "Telefone" reads
// the field Fone. The field strings have to match the column names of the rows given to this
// design, so a renamed query column must be renamed here too.
std::unique_ptr<report::Relatorio> gfCriarRptClien()
{
    return gfCriarLista({QStringLiteral("rptClien"),
                         QStringLiteral("Relatório de Clientes / Fornecedores (Sintético)"),
                         false,
                         {{QStringLiteral("Nome"), QStringLiteral("Nome"), 2.4},
                          {QStringLiteral("Contato"), QStringLiteral("Contato"), 1.5},
                          {QStringLiteral("Telefone"), QStringLiteral("Fone"), 1.2},
                          {QStringLiteral("E-mail"), QStringLiteral("Email"), 2.0}},
                         {},
                         {}});
}

// Uses the same gfCriarLista call as rptClien but expects a different row layout: the phone comes
// from Fone1Comercial instead of Fone, and the address fields carry the suffix Comercial. Rows
// prepared for one of these two designs therefore do not fit the other. The eight columns from
// Cnpj to UfComercial end with an explicit 1, while the first five leave that member at its
// default.
std::unique_ptr<report::Relatorio> gfCriarRptCliAnR()
{
    return gfCriarLista({QStringLiteral("rptCliAnR"),
                         QStringLiteral("Relatório de Clientes / Fornecedores (Analítico Resumido)"),
                         true,
                         {{QStringLiteral("Código"), QStringLiteral("Codigo"), 0.8},
                          {QStringLiteral("Razão"), QStringLiteral("Razao"), 3.0},
                          {QStringLiteral("Contato"), QStringLiteral("Contato"), 1.6},
                          {QStringLiteral("E-mail"), QStringLiteral("Email"), 2.2},
                          {QStringLiteral("Telefone"), QStringLiteral("Fone1Comercial"), 1.3},
                          {QStringLiteral("C.N.P.J."), QStringLiteral("Cnpj"), 1.5, {}, false, 1},
                          {QStringLiteral("Endereço Comercial"), QStringLiteral("EnderecoComercial"), 2.4, {}, false,
                           1},
                          {QStringLiteral("Número"), QStringLiteral("NumeroComercial"), 0.6, {}, false, 1},
                          {QStringLiteral("Complemento"), QStringLiteral("ComplementoComercial"), 1.0, {}, false, 1},
                          {QStringLiteral("CEP"), QStringLiteral("CepComercial"), 0.8, {}, false, 1},
                          {QStringLiteral("Bairro"), QStringLiteral("BairroComercial"), 1.2, {}, false, 1},
                          {QStringLiteral("Cidade"), QStringLiteral("CidadeComercial"), 1.2, {}, false, 1},
                          {QStringLiteral("UF"), QStringLiteral("UfComercial"), 0.3, {}, false, 1}},
                         {},
                         {QStringLiteral("lblFiltro")}});
}

// Places captions and fields by hand instead of through gfCriarLista, because one person fills a
// whole block of lines. The variable y is a running cursor: par draws at its current value, and
// the body advances it after each finished line, so moving a par call across a "y +=" moves it to
// another line.
std::unique_ptr<report::Relatorio> gfCriarRptCliAn()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptCliAn");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(700, 700, 700, 700);
    gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Clientes / Fornecedores (Analítico)"), false);
    // lblTitulo is not created in this function; it has to exist already, so the standard header
    // is built before this lookup.
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    report::Secao& d = r->detalhe();
    // Read after orientation and margins are set, since the halves, thirds and quarters below are
    // all fractions of this width.
    const double w = r->larguraUtil();
    constexpr double h = 230;
    double y = 0;
    int n = 0;
    // One caption and its field; the caption takes 1500 twips.
    const auto par = [&](const QString& legenda, const QString& campo, double x, double largura,
                         const QString& formato = {}) {
        // The counter gives each caption its own control name, which the caption text could not
        // do: "Telefone:" occurs three times in each address group. It starts at 0 and is raised
        // before use, so the first name is lblLegenda1.
        d.rotulo(QStringLiteral("lblLegenda%1").arg(++n), QRectF(x, y, 1500, h), legenda).comNegrito().reduzindo();
        // The field starts where the caption ends and stops 40 twips short of its share, which
        // keeps neighbours apart. With largura 2600 the caption takes 1500 and the field 1060. A
        // share of 1540 or less would leave the field no width.
        d.campo(campo, QRectF(x + 1500, y, largura - 1540, h), campo, formato).reduzindo();
    };
    const double meio = w / 2;
    par(QStringLiteral("Código:"), QStringLiteral("PessoaID"), 0, meio);
    par(QStringLiteral("Data de Inclusão:"), QStringLiteral("DataInclusao"), meio, meio, ksDiaRelatorio);
    y += h;
    par(QStringLiteral("Razão:"), QStringLiteral("Razao"), 0, w);
    y += h;
    par(QStringLiteral("Fantasia:"), QStringLiteral("Fantasia"), 0, meio);
    par(QStringLiteral("Tipo de Pessoa:"), QStringLiteral("Tipo"), meio, meio);
    y += h;
    const double terco = w / 3;
    par(QStringLiteral("C.N.P.J.:"), QStringLiteral("Cnpj"), 0, terco);
    par(QStringLiteral("I.E.:"), QStringLiteral("Ie"), terco, terco);
    par(QStringLiteral("C.C.M.:"), QStringLiteral("Ccm"), 2 * terco, terco);
    y += h;
    par(QStringLiteral("E-mail:"), QStringLiteral("Email"), 0, meio);
    par(QStringLiteral("Contato:"), QStringLiteral("Contato"), meio, meio);
    y += h;
    par(QStringLiteral("Atividade:"), QStringLiteral("Atividade"), 0, meio);
    par(QStringLiteral("Observação:"), QStringLiteral("Observacao"), meio, meio);
    // Six lines of 230 plus this gap of 40 put the first address group at y = 1420.
    y += h + 40;
    // The suffix completes the field names, so Endereco and Cobranca give EnderecoCobranca.
    // Suffixes are plain ASCII and are read as Latin-1; the titles hold accents and need fromUtf8.
    const struct {
        const char* titulo;
        const char* sufixo;
    } grupos[] = {{"Endereço Comercial", "Comercial"},
                  {"Endereço Cobrança", "Cobranca"},
                  {"Endereço Entrega", "Entrega"},
                  {"Endereço Residencial", "Residencial"}};
    const double quarto = w / 4;
    for (const auto& g : grupos) {
        const QString k = QLatin1String(g.sufixo);
        d.rotulo(QStringLiteral("lblGrupo") + k, QRectF(0, y, w, h), QString::fromUtf8(g.titulo)).comNegrito();
        y += h;
        par(QStringLiteral("Logradouro:"), QStringLiteral("Endereco") + k, 0, 2 * quarto);
        par(QStringLiteral("Número:"), QStringLiteral("Numero") + k, 2 * quarto, quarto);
        par(QStringLiteral("Complemento:"), QStringLiteral("Complemento") + k, 3 * quarto, quarto);
        y += h;
        par(QStringLiteral("CEP:"), QStringLiteral("Cep") + k, 0, quarto);
        par(QStringLiteral("Bairro:"), QStringLiteral("Bairro") + k, quarto, quarto);
        par(QStringLiteral("Cidade:"), QStringLiteral("Cidade") + k, 2 * quarto, quarto);
        par(QStringLiteral("UF:"), QStringLiteral("Uf") + k, 3 * quarto, quarto);
        y += h;
        par(QStringLiteral("Telefone:"), QStringLiteral("Fone1") + k, 0, terco);
        par(QStringLiteral("Telefone:"), QStringLiteral("Fone2") + k, terco, terco);
        par(QStringLiteral("Telefone:"), QStringLiteral("Fone3") + k, 2 * terco, terco);
        y += h + 20;
    }
    d.linha(QStringLiteral("linParte"), QPointF(0, y + 20), QPointF(w, y + 20));
    // Four groups of 940 twips (four lines of 230 plus 20) bring y from 1420 to 5180. The closing
    // line then lies at 5200 and the section ends at 5260, below the last control. An added line
    // must advance y, or the height no longer covers it.
    d.altura = y + 80;
    return r;
}

} // namespace relatorios

/*
 * Lays out and feeds two printed reports: the delivery note of one transaction and the listing of
 * many. Small helpers draw shaded bands, caption and value pairs, framed blocks and column tables,
 * and both layouts are built from them on top of the standard header. The layouts leave their
 * value labels empty, to be filled later by name, so label names and data field names are the
 * contract with the code that fills them. The listing is also run from here: its work rows are
 * prepared, read, and shown with the filter and period in the heading.
 */
#include "transactions/telas/rpt_romaneio.h"

#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "platform/ui/servicos.h"

namespace transacoes {
namespace {

// The height of one printed line. Block heights, offsets and the detail row are computed from it,
// so changing it moves both reports as a whole.
constexpr double kLinhaRomaneio = 240;
const QColor kSombraRomaneio(217, 217, 217);

// Fill and outline get the same colour, so the band shows no border.
report::Controle& faixaRomaneio(report::Secao& s, const QString& nome, const QRectF& caixa)
{
    report::Controle& c = s.retangulo(nome, caixa);
    c.preenchido = true;
    c.fundo = kSombraRomaneio;
    c.cor = kSombraRomaneio;
    return c;
}

// A caption and the label that receives its value, on one line.
void parRomaneio(report::Secao& s, const char* legenda, const char* nome, double x, double y, double larguraLegenda,
                 double larguraValor)
{
    // The caption's name swaps the three-letter prefix of the value's name for "leg": lblSituacao
    // gives legSituacao. Names passed here must therefore start with a three-letter prefix.
    s.rotulo(QStringLiteral("leg") + QLatin1String(nome).mid(3), QRectF(x, y, larguraLegenda, kLinhaRomaneio),
             QString::fromUtf8(legenda))
        .comNegrito();
    // The value starts where the caption ends and is left empty; it is found later by this name.
    s.rotulo(QLatin1String(nome), QRectF(x + larguraLegenda, y, larguraValor, kLinhaRomaneio), QString());
}

// A framed block with its title on the frame's first line.
double blocoRomaneio(report::Secao& s, const char* nome, const char* titulo, double topo, double largura, int linhas)
{
    // One line more than linhas, for the title, plus 80 of padding: 6 lines give 7 * 240 + 80 =
    // 1760. The return value is where the first content line goes, 280 below the top. The caller
    // has to place no more lines than it announced, since the frame does not grow.
    const double altura = (linhas + 1) * kLinhaRomaneio + 80;
    s.retangulo(QLatin1String(nome), QRectF(0, topo, largura, altura));
    s.rotulo(QLatin1String(nome) + QStringLiteral("Titulo"), QRectF(60, topo + 20, largura - 120, kLinhaRomaneio),
             QString::fromUtf8(titulo))
        .comNegrito();
    return topo + kLinhaRomaneio + 40;
}

// One column of a table. Position and width serve both the heading and the detail field, so the
// two stay aligned; campo is the name of the data column that is printed.
struct ColunaRomaneio {
    const char* legenda;
    double esquerda, largura;
    const char* campo;
    const char* formato;
    report::Alinhamento alinhamento;
};

constexpr report::Alinhamento kEsqRomaneio = report::Alinhamento::Esquerda;
constexpr report::Alinhamento kDirRomaneio = report::Alinhamento::Direita;
constexpr report::Alinhamento kCentroRomaneio = report::Alinhamento::Centro;

// The field names must match the columns declared in gfDadosRomaneio, down to the lower-case
// "quantidade". No format is given for it because the quantity arrives already formatted as text.
const ColunaRomaneio kColunasNota[] = {{"Referência", 160, 1340, "Codigo", "", kEsqRomaneio},
                                       {"Produto", 1550, 7420, "Descricao", "", kEsqRomaneio},
                                       {"Und", 9015, 435, "Simbologia", "", kCentroRomaneio},
                                       {"Quantidade", 9510, 1110, "quantidade", "", kDirRomaneio}};

const ColunaRomaneio kColunasListagem[] = {{"Número", 90, 840, "Valor01", "0", kEsqRomaneio},
                                           {"Situação", 930, 1170, "Campo01", "", kEsqRomaneio},
                                           {"Nota Fiscal", 2130, 870, "Valor02", "0", kEsqRomaneio},
                                           {"Destinatario", 3015, 5190, "Campo02", "", kEsqRomaneio},
                                           {"Data Emissão", 8235, 915, "Data01", "dd/MM/yyyy", kCentroRomaneio},
                                           {"Número da Coleta", 9195, 1500, "Campo03", "", kEsqRomaneio}};

// The number of columns is taken from the array itself, so adding an entry to a table is enough to
// get both its heading and its field.
template <std::size_t N>
void colunasRomaneio(report::Relatorio& r, double topo, const ColunaRomaneio (&colunas)[N])
{
    report::Secao& s = r.cabecalhoPagina();
    faixaRomaneio(s, QStringLiteral("shpColunas"), QRectF(0, topo, r.larguraUtil(), kLinhaRomaneio + 40));
    QList<ColunaCabecalho> legendas;
    for (const ColunaRomaneio& c : colunas)
        legendas.append({QString::fromUtf8(c.legenda), c.esquerda, c.largura, c.alinhamento});
    gfAdicionarLegendas(r, topo + 20, legendas);
    // Relies on gfAdicionarLegendas naming the headings lblColuna1 to lblColunaN. The result of
    // the search is used without a test, so each of those names has to exist.
    for (int i = 1; i <= int(N); ++i) s.procurar(QStringLiteral("lblColuna%1").arg(i))->reduzir = true;
    report::Secao& d = r.detalhe();
    d.nome = QStringLiteral("Detalhe");
    d.altura = kLinhaRomaneio;
    int i = 0;
    for (const ColunaRomaneio& c : colunas)
        d.campo(QStringLiteral("fld%1").arg(++i), QRectF(c.esquerda, 0, c.largura, kLinhaRomaneio),
                QLatin1String(c.campo), QLatin1String(c.formato))
            .alinhado(c.alinhamento);
}

CabecalhoPadrao cabecalhoRomaneio(report::Relatorio& r, const QString& titulo)
{
    // Margins and default font are set before the header is built or any width is read from the
    // report.
    r.margens = QMarginsF(567, 567, 567, 567);
    r.fontePadrao.tamanho = 8;
    CabecalhoPadrao c = gfMontarCabecalhoPadrao(r, titulo, true, true);
    // The standard header's lblFormula is reused for the unit's name. After this it can be found
    // only as lblUnidade, the name gfImprimirRomaneios writes to.
    c.secao->procurar(QStringLiteral("lblFormula"))->nome = QStringLiteral("lblUnidade");
    c.secao->procurar(QStringLiteral("lblTitulo"))->fonte.tamanho = 11;
    return c;
}

} // namespace

std::unique_ptr<report::Relatorio> gfCriarRptRomaneio()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRomaneio");
    CabecalhoPadrao c = cabecalhoRomaneio(*r, QStringLiteral("Relatório de Romaneio de Entrega - "));
    report::Secao& s = *c.secao;
    const double largura = r->larguraUtil(), meio = largura / 2;
    // y marks the top of the next block and l, further down, the current line inside a block. Both
    // only move downwards from the end of the standard header.
    double y = c.alturaCabecalho;
    // Caption and value take 1700 + 1500 = 3200, so the pair ends exactly at the right edge.
    parRomaneio(s, "Data da Emissão NF:", "lblDataEmissaoRomaneio", largura - 3200, y, 1700, 1500);
    parRomaneio(s, "Situação:", "lblSituacao", 0, y, 800, 2600);
    y += kLinhaRomaneio + 40;

    double l = blocoRomaneio(s, "shpDestinatario", "Destinatário", y, largura, 6);
    parRomaneio(s, "Nome:", "lblDestinatario", 60, l, 900, meio - 960);
    parRomaneio(s, "Nota Fiscal:", "lblNumeroNF", meio, l, 1500, meio - 1560);
    l += kLinhaRomaneio;
    parRomaneio(s, "CNPJ/CPF", "lblDestCNPJ", 60, l, 900, meio - 960);
    parRomaneio(s, "Inscr. Estadual:", "lblRgIe", meio, l, 1500, meio - 1560);
    l += kLinhaRomaneio;
    parRomaneio(s, "Endereço:", "lblDestEndereco", 60, l, 900, largura - 1020);
    l += kLinhaRomaneio;
    parRomaneio(s, "Cep:", "lblDestCep", 60, l, 900, meio - 960);
    parRomaneio(s, "Bairro:", "lblDestBairro", meio, l, 1500, meio - 1560);
    l += kLinhaRomaneio;
    parRomaneio(s, "Cidade/UF:", "lblCidadeUF", 60, l, 900, meio - 960);
    parRomaneio(s, "Contato:", "lblDestContato", meio, l, 1500, meio - 1560);
    l += kLinhaRomaneio;
    parRomaneio(s, "Data da Emissão NF:", "lblDataEmissao", 60, l, 1700, meio - 1760);
    parRomaneio(s, "Telefone:", "lblDestTelefone", meio, l, 1500, meio - 1560);
    // The block above is 1760 high and the step is 7 * 240 + 120 = 1800, leaving a gap of 40. If
    // the number of lines passed to blocoRomaneio changes, this step has to change with it. The
    // transport block follows the same rule with 4 * 240 + 120.
    y += 7 * kLinhaRomaneio + 120;

    l = blocoRomaneio(s, "shpTransporte", "Dados do Transporte", y, largura, 3);
    parRomaneio(s, "Transportadora:", "lblTranspotadora", 60, l, 1500, largura - 1620);
    l += kLinhaRomaneio;
    parRomaneio(s, "Motorista:", "lblMotorista", 60, l, 1500, meio - 1560);
    parRomaneio(s, "Data da Saída:", "lblDataSaida", meio, l, 1700, meio - 1760);
    l += kLinhaRomaneio;
    parRomaneio(s, "Nº. Coleta:", "lblColeta", 60, l, 1500, meio - 1560);
    parRomaneio(s, "Nº. Reconhecimento:", "lblReconhecimento", meio, l, 1700, 1400);
    parRomaneio(s, "Data da Entrega:", "lblDataEntrega", meio + 3100, l, 1400, largura - meio - 3160);
    y += 4 * kLinhaRomaneio + 120;

    l = blocoRomaneio(s, "shpVeiculo", "Veiculo / Volume", y, largura, 2);
    const double quarto = largura / 4;
    const struct {
        const char* legenda;
        const char* nome;
    } veiculo[] = {{"Placa:", "lblVeiPlaca"},   {"Estado (UF):", "lblVeiUF"},  {"Qtde:", "lblVeiQtde"},
                   {"Número:", "lblVeiNumero"}, {"Espécie:", "lblVeiEspecie"}, {"Peso Bruto:", "lblVeiPesoBruto"},
                   {"Marca:", "lblVeiMarca"},   {"Peso Líq:", "lblVeiPesoLiq"}};
    // Four pairs to a row: the remainder picks the quarter of the width and the division picks the
    // line. Entry 5, the gross weight, lands in the second quarter of the second line.
    for (int i = 0; i < 8; ++i)
        parRomaneio(s, veiculo[i].legenda, veiculo[i].nome, 60 + (i % 4) * quarto, l + (i / 4) * kLinhaRomaneio, 1000,
                    quarto - 1060);
    y += 3 * kLinhaRomaneio + 160;
    colunasRomaneio(*r, y, kColunasNota);

    report::Secao& p = r->rodapePagina();
    p.nome = QStringLiteral("RodapePagina");
    const double baseZelk = 80 + 1000;
    // The controls already in the page footer move down by 1000 to make room for the signature
    // area. This must run before the signature labels are added, or they would move as well.
    for (report::Controle& ctl : p.controles()) ctl.mover(0, 1000);
    p.rotulo(QStringLiteral("lblAssinatura"), QRectF(0, 200, meio, kLinhaRomaneio),
             QStringLiteral("_______________________________________________"))
        .alinhado(kCentroRomaneio);
    p.rotulo(QStringLiteral("lblDestAssinatura"), QRectF(0, 200 + kLinhaRomaneio, meio, kLinhaRomaneio), QString())
        .alinhado(kCentroRomaneio);
    p.rotulo(QStringLiteral("lblRecebido"), QRectF(meio, 200, meio, kLinhaRomaneio),
             QStringLiteral("Recebido em  _____/_____/__________"))
        .alinhado(kCentroRomaneio);
    // 1080 + 240 = 1320, which covers both the signature area and the controls that were moved
    // down.
    p.altura = baseZelk + kLinhaRomaneio;

    report::Secao& f = r->rodapeRelatorio();
    f.nome = QStringLiteral("RodapeRelatorio");
    faixaRomaneio(f, QStringLiteral("shpRoteiro"), QRectF(0, 120, largura, kLinhaRomaneio));
    f.rotulo(QStringLiteral("lblTituloRoteiro"), QRectF(0, 120, largura, kLinhaRomaneio),
             QStringLiteral(" Roteiro de Entrega"))
        .comNegrito();
    f.rotulo(QStringLiteral("lblRoteiro"), QRectF(60, 120 + kLinhaRomaneio + 20, largura - 120, kLinhaRomaneio),
             QString())
        .crescendo();
    // 120 + 480 + 160 = 760. The route text above starts at 380 and is one line high at first,
    // ending at 620, so 140 stay free before this band.
    const double obs = 120 + 2 * kLinhaRomaneio + 160;
    faixaRomaneio(f, QStringLiteral("shpObservacao"), QRectF(0, obs, largura, kLinhaRomaneio));
    f.rotulo(QStringLiteral("lblTituloObservacao"), QRectF(0, obs, largura, kLinhaRomaneio),
             QStringLiteral(" Observação"))
        .comNegrito();
    // This label carries no "lbl" prefix, unlike the others, and has to be filled under exactly
    // this name.
    f.rotulo(QStringLiteral("Observacao"), QRectF(60, obs + kLinhaRomaneio + 20, largura - 120, kLinhaRomaneio),
             QString())
        .crescendo();
    f.altura = obs + 2 * kLinhaRomaneio + 60;
    return r;
}

report::Dados gfDadosRomaneio(long plTransacaoId)
{
    // Rows are added by position, so the values below must keep the order of these names. A
    // transaction without products gives data with no rows.
    report::Dados dados({QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Simbologia"),
                         QStringLiteral("quantidade")});
    for (const ProdutoRomaneio& p : lerProdutosRomaneio(plTransacaoId))
        // With the decimals the quantities are stored at, so that 0,125 kg is not printed 0,13.
        dados.acrescentar({p.codigo, p.descricao, p.unidade, gfFormatarQuantidade(p.quantidade)});
    return dados;
}

QString gfLinhaEnderecoRomaneio(const QString& psLogradouro, const QString& psNumero, const QString& psComplemento)
{
    // "Rua A", "10" and "Sala 2" give "Rua A, 10 - Sala 2"; without a complement the line ends
    // after the number.
    QString linha = psLogradouro + QStringLiteral(", ") + psNumero;
    if (!psComplemento.isEmpty()) linha += QStringLiteral(" - ") + psComplemento;
    return linha;
}

QString gfTelefoneRomaneio(const QString& psDDD, const QString& psTelefone)
{
    const QString telefone = psTelefone.trimmed();
    const QString ddd = psDDD.trimmed();
    // Ten or more digits mean the number already carries its area code. With area code 11,
    // "3333-4444" has 8 digits and becomes "(11) 3333-4444", while "(11) 3333-4444" has 10 and is
    // returned as it is. A missing phone or area code also returns the phone alone.
    if (telefone.isEmpty() || ddd.isEmpty() || gfExtrairNumeros(telefone).size() >= 10) return telefone;
    return QStringLiteral("(") + ddd + QStringLiteral(") ") + telefone;
}

std::unique_ptr<report::Relatorio> gfCriarRptRomaneioCadastro()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRomaneioCadastro");
    CabecalhoPadrao c = cabecalhoRomaneio(*r, QStringLiteral("Listagem de Romaneio de Entrega"));
    report::Secao& s = *c.secao;
    double y = c.alturaCabecalho;
    // The period and filter labels stay empty here; gfImprimirRomaneios fills them by name. The
    // column headings follow below them.
    s.rotulo(QStringLiteral("lblPeriodo"), QRectF(0, y, r->larguraUtil(), kLinhaRomaneio), QString());
    y += kLinhaRomaneio;
    s.rotulo(QStringLiteral("lblFiltro"), QRectF(0, y, r->larguraUtil(), kLinhaRomaneio), QString());
    y += kLinhaRomaneio + 60;
    colunasRomaneio(*r, y, kColunasListagem);
    return r;
}

QString gfTextoFiltroRomaneio(const QString& psSituacao, const QString& psCliente)
{
    QString filtro = QStringLiteral("Filtro: ");
    filtro += psSituacao.isEmpty() ? QStringLiteral("Situação: [Todas] ")
                                   : QStringLiteral("Situação: [") + psSituacao + QStringLiteral("] ");
    filtro += psCliente.isEmpty() ? QStringLiteral(" / Cliente: [Todos]")
                                  : QStringLiteral(" / Cliente: [") + psCliente + QStringLiteral("]");
    return filtro;
}

bool gfImprimirRomaneios(const ImpressaoRomaneios& p, qint16 piPermissao)
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const comum::Resultado r = montarRelatorioRomaneios(p.filtro, piPermissao);
    // The progress message is cleared before the result is tested, so a failure does not leave it
    // in the footer.
    gfMostrarMensagemRodape(QString());
    if (!r) return false;
    // The work rows are read only after montarRelatorioRomaneios has succeeded, and with the same
    // permission. The names in kColunasListagem, such as Valor01 and Campo01, refer to columns of
    // these rows.
    const report::Dados dados = ConstrucaoTrabalho(QStringLiteral("RelatorioDiversos"), piPermissao)
                                    .ler({QStringLiteral("RelatorioDiversosId")});
    auto rpt = gfCriarRptRomaneioCadastro();
    gfPreencherRotulosPadrao(*rpt, QString(), QString());
    rpt->definirTexto(QStringLiteral("lblUnidade"), QStringLiteral("Unidade: ") + ui::servicos().nomeUnidadeAtual());
    rpt->definirTexto(QStringLiteral("lblFiltro"), gfTextoFiltroRomaneio(p.situacao, p.cliente));
    rpt->definirTexto(QStringLiteral("lblPeriodo"), QStringLiteral("Período de: [") + p.inicio + QStringLiteral(" até ")
                                                        + p.fim + QStringLiteral("]"));
    // The result tells whether the report was shown; a failure to prepare the rows has already
    // returned false above.
    return gfExibirRelatorio(*rpt, dados, ErroRelatorioDesign::SomenteDescricao);
}

} // namespace transacoes

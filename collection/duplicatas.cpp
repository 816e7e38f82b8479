/*
 * Lays out and fills the printed trade bill, and keeps the receivable entries behind it in step.
 * gfCriarRptDupli draws one page with two copies of the same form, and gfPreencherRptDupli writes
 * into both copies the label texts built by the issuer, payer and value functions. Titles without
 * a print date are listed for printing; gfCarimbarDuplicata gives them a bill number and date, and
 * gfDesfazerCarimbos puts the former state back. New standalone or unified bills are checked and
 * then inserted as entries under a key fetched beforehand, and a unified bill also marks its
 * source entries as absorbed. Queries take the current unit, and dates lean on the global working
 * date.
 */
#include "collection/duplicatas.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/extenso.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

#include <QRegularExpression>
#include <QStringList>

namespace cobranca {

namespace {

// Distance from the upper copy to the lower one. The lowest label ends at 6800+220=7020, so the
// lower copy ends at 14820, just inside the section height of 14850. Moving anything further down,
// or raising this offset, must respect that limit.
constexpr double kDeslocamentoCopia = 7800;
constexpr double kLinhaDupli = 220;

qlonglong unidadeDupli() { return calc::unidadeAtual(); }

// A label of the upper copy: its name, box, size and weight; fixed texts carry their caption.
struct RotuloDupli {
    const char* nome;
    double x, y, largura, altura;
    double tamanho;
    bool negrito;
    const char* fixo; // nullptr: the printing screen writes it
    // Chooses memo over rotulo when the control is created; set for the boxes meant to hold more
    // than one line of text.
    bool varias = false;
};

// Both the creation and the filling of the report walk this table, so a new row appears in both
// copies without further drawing code. A row with nullptr also needs its name as a key in one of
// the gfRotulos functions. lblVendaMercantil and lblAssinaturas are the exceptions: they carry
// nullptr here but gfCriarRptDupli writes them.
const RotuloDupli kRotulosDupli[] = {
    {"lblEmpresa", 525, 255, 4695, 1065, 15.75, true, nullptr, true},
    {"lblEnderecoX", 525, 1330, 4695, kLinhaDupli, 8.25, false, nullptr},
    {"lblFoneX", 525, 1560, 4695, kLinhaDupli, 8.25, false, nullptr},
    {"lblEndereco", 5460, 255, 5505, 440, 8.25, false, nullptr, true},
    {"lblMunicipio", 5460, 780, 2900, kLinhaDupli, 8.25, false, nullptr},
    {"lblEstado", 8400, 780, 2565, kLinhaDupli, 8.25, false, nullptr},
    {"lblCnpj", 5460, 1020, 5505, kLinhaDupli, 8.25, false, nullptr},
    {"lblInscricao", 5460, 1260, 5505, kLinhaDupli, 8.25, false, nullptr},
    {"lblDataEmissao", 5460, 1500, 5505, kLinhaDupli, 8.25, false, nullptr},
    {"lblMes", 540, 1950, 2085, kLinhaDupli, 8.25, true, nullptr},
    {"lblNumeroNota", 540, 2200, 2085, kLinhaDupli, 8.25, false, nullptr},
    {"lblDataNota", 540, 2450, 2085, kLinhaDupli, 8.25, false, nullptr},
    {"lblValorNota", 540, 2700, 2085, kLinhaDupli, 8.25, false, nullptr},
    {"lblDuplicatasUnificadas", 540, 3050, 2025, 675, 8.25, false, nullptr, true},
    {"lblNaoVale", 540, 6700, 2085, kLinhaDupli, 8.25, true, "Não vale como recibo"},
    {"lblTituloFatura", 2865, 1950, 1450, 300, 6, false, "NÚMERO DA FATURA", true},
    {"lblTituloValor", 4350, 1950, 1500, 300, 6, false, "FATURA / DUPLICATA\nVALOR R$", true},
    {"lblTituloOrdem", 5900, 1950, 1450, 300, 6, false, "DUPLICATA\nNÚM. DE ORDEM", true},
    {"lblTituloVencimento", 7400, 1950, 1450, 300, 6, false, "VENCIMENTO", true},
    {"lblFatura", 2865, 2350, 1450, 250, 8.25, true, nullptr},
    {"lblValor", 4350, 2350, 1500, 250, 8.25, true, nullptr},
    {"lblParcela", 5900, 2350, 1450, 250, 8.25, true, nullptr},
    {"lblVencimento", 7400, 2350, 1450, 250, 8.25, true, nullptr},
    {"lblUsoBanco", 9090, 1950, 1875, 300, 6, false, "PARA USO DA\nINSTITUIÇÃO FINANCEIRA", true},
    {"lblDesconto", 2865, 2760, 6030, kLinhaDupli, 8.25, false, "DESCONTO DE           % SOBRE R$               ATÉ"},
    {"lblCondicoes", 2865, 2980, 6030, kLinhaDupli, 8.25, false, "COND. ESPECIAIS"},
    {"lblNomeCliente", 2865, 3240, 8100, kLinhaDupli, 8.25, true, nullptr},
    {"lblEnderecoCliente", 2865, 3480, 8100, kLinhaDupli, 8.25, false, nullptr},
    {"lblMunicipioCliente", 2865, 3720, 3500, kLinhaDupli, 8.25, false, nullptr},
    {"lblEstadoCliente", 6400, 3720, 2500, kLinhaDupli, 8.25, false, nullptr},
    {"lblCepCliente", 8950, 3720, 2000, kLinhaDupli, 8.25, false, nullptr},
    {"lblEnderecoCobranca", 2865, 3960, 8100, kLinhaDupli, 8.25, false, nullptr},
    {"lblPracaPagamento", 2865, 4200, 5000, kLinhaDupli, 8.25, false, nullptr},
    {"lblBairro", 7900, 4200, 3050, kLinhaDupli, 8.25, false, nullptr},
    {"lblCnpjCliente", 2865, 4440, 4000, kLinhaDupli, 8.25, false, nullptr},
    {"lblInscricaoCliente", 6900, 4440, 4050, kLinhaDupli, 8.25, false, nullptr},
    {"lblTituloExtenso", 2865, 4950, 1250, 600, 6, false, "VALOR POR\nEXTENSO", true},
    {"lblValorExtenso", 4200, 4965, 6795, 465, 8.25, false, nullptr, true},
    {"lblAceite1", 2865, 5760, 2400, 250, 9, false, "Reconheço(emos) a exatidão desta"},
    {"lblVendaMercantil", 5300, 5760, 3200, 250, 9, true, nullptr},
    {"lblAceite2", 8550, 5760, 2400, 250, 9, false, "na importância acima,"},
    {"lblAceite3", 2865, 6010, 1500, 250, 9, false, "que pagarei(emos) à"},
    {"lblEmpresaX", 4400, 6010, 6500, 250, 9, true, nullptr},
    {"lblAceite4", 2865, 6260, 8100, 250, 9, false, "ou sua ordem na praça e vencimento(s) acima indicado(s)."},
    {"lblAssinaturas", 2865, 6560, 8100, 250, 8.25, false, nullptr},
    {"lblDataAceite", 3400, 6800, 2000, kLinhaDupli, 8.25, false, "Data do Aceite"},
    {"lblAssinaturaSacado", 7600, 6800, 2500, kLinhaDupli, 8.25, false, "Assinatura do Sacado"},
};

struct CaixaDupli {
    const char* nome;
    double x, y, largura, altura;
};
const CaixaDupli kCaixasDupli[] = {{"shpEmitente", 465, 195, 4815, 1605}, {"shpEmitenteDireita", 5400, 195, 5625, 1605},
                                   {"shpNota", 480, 1890, 2205, 5115},    {"shpFatura", 2805, 1905, 6090, 795},
                                   {"shpBanco", 9030, 1900, 1995, 1200},  {"shpSacado", 2805, 3195, 8220, 1600},
                                   {"shpExtenso", 2805, 4905, 8220, 690}, {"shpAceite", 2805, 5715, 8220, 1300}};

// Control names must differ within the report, so the lower copy gets a suffix: lblFatura becomes
// lblFatura2. The unified list is the one name that takes X instead. Creating and filling must
// both go through this function, or the lower copy's controls would not be found.
QString nomeNaCopia(const QString& nome, int copia)
{
    if (copia == 0) return nome;
    if (nome == QLatin1String("lblDuplicatasUnificadas")) return QStringLiteral("lblDuplicatasUnificadasX");
    return nome + QLatin1Char('2');
}

QString texto(const db::Recordset& rs, const char* coluna) { return rs[QLatin1String(coluna)].toString().trimmed(); }

// Formats only a code with exactly eight digits: "01310100" and "01310-100" both give "01310-100".
// Anything else is returned as it was stored, so that an incomplete code is still printed.
QString cep(const QString& valor)
{
    QString d = valor;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return d.size() == 8 ? d.left(5) + QLatin1Char('-') + d.mid(5) : valor;
}

// Logradouro, Numero[ - Complemento] - district
QString enderecoComBairro(const db::Recordset& rs)
{
    QString e = texto(rs, "Logradouro") + QStringLiteral(", ") + texto(rs, "Numero");
    if (!texto(rs, "Complemento").isEmpty()) e += QStringLiteral(" - ") + texto(rs, "Complemento");
    return e + QStringLiteral(" - ") + texto(rs, "Bairro");
}

// The person is a bound parameter, but tipos is spliced into the SQL text, so it must stay a list
// written in the code, as in the calls with "2" and "2, 3". The left joins keep an address whose
// district, city or state is not on file. Ordering by type makes the rows of one type come
// together.
db::Recordset enderecos(long pessoa, const QString& tipos)
{
    return calc::consultar(
        QStringLiteral("SELECT e.TipoEnderecoID, e.Logradouro, e.Numero, e.Complemento, e.Telefone1, e.Cep, "
                       "b.Descricao AS Bairro, c.Descricao AS Cidade, c.PrefixoDDD, s.Nome AS NomeEstado, s.UF "
                       "FROM ((PessoaEndereco e LEFT JOIN Bairro b ON b.BairroID = e.BairroID) LEFT JOIN Cidade c ON "
                       "c.CidadeID = b.CidadeID) LEFT JOIN Estado s ON s.EstadoID = c.EstadoID WHERE e.PessoaID = ? "
                       "AND e.TipoEnderecoID IN (")
            + tipos + QStringLiteral(") ORDER BY e.TipoEnderecoID"),
        {qlonglong(pessoa)});
}

// A stored type of 1 or 2 wins. For any other value the document decides: 11 digits, the length of
// a CPF, give 1, and every other length, including an empty document, gives 2.
int tipoPessoaPelo(const QString& documento, long tipo)
{
    if (tipo == 1 || tipo == 2) return int(tipo);
    QString d = documento;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return d.size() == 11 ? 1 : 2;
}

QString doisPontos(double valor) { return gfFormatarValor(valor); }

} // namespace

// Builds the form without any data, so it can be created once and filled per bill by
// gfPreencherRptDupli. The controls have no text apart from the fixed captions and the two labels
// set at the end of each pass.
std::unique_ptr<report::Relatorio> gfCriarRptDupli()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptDupli");
    r->margens = QMarginsF(0, 0, 0, 0);
    r->fontePadrao.tamanho = 8.25;
    report::Secao& s = r->detalhe();
    s.nome = QStringLiteral("Section1");
    s.altura = 14850;
    for (int copia = 0; copia < 2; ++copia) {
        const double dy = copia * kDeslocamentoCopia;
        for (const CaixaDupli& c : kCaixasDupli)
            s.retangulo(nomeNaCopia(QLatin1String(c.nome), copia), QRectF(c.x, c.y + dy, c.largura, c.altura));
        s.linha(nomeNaCopia(QStringLiteral("linEmitente"), copia), QPointF(5400, 720 + dy), QPointF(11025, 720 + dy));
        s.linha(nomeNaCopia(QStringLiteral("linNota"), copia), QPointF(480, 2980 + dy), QPointF(2685, 2980 + dy));
        for (const RotuloDupli& l : kRotulosDupli) {
            report::Controle& c =
                l.varias ? s.memo(nomeNaCopia(QLatin1String(l.nome), copia), QRectF(l.x, l.y + dy, l.largura, l.altura))
                         : s.rotulo(nomeNaCopia(QLatin1String(l.nome), copia),
                                    QRectF(l.x, l.y + dy, l.largura, l.altura), QString());
            // The captions in the table are UTF-8 bytes, so they need fromUtf8 for the accents to
            // survive. Labels without a caption start empty.
            c.texto = l.fixo ? QString::fromUtf8(l.fixo) : QString();
            c.comTamanho(l.tamanho).comNegrito(l.negrito);
        }
        // These two texts are set after the label loop, which has just created both controls with
        // empty text. The wording is what tells the copies apart: the upper one is the invoice and
        // the lower one is the bill.
        r->controle(nomeNaCopia(QStringLiteral("lblVendaMercantil"), copia)).texto =
            copia == 0 ? QStringLiteral("FATURA DE VENDA MERCANTIL,") : QStringLiteral("DUPLICATA DE VENDA MERCANTIL,");
        r->controle(nomeNaCopia(QStringLiteral("lblAssinaturas"), copia)).texto =
            QStringLiteral("Em ______/______/__________") + QString(37, QLatin1Char(' '))
            + QString(43, QLatin1Char('_'));
    }
    return r;
}

// Writes the same value to both copies. Every label without a fixed caption is rewritten on each
// call, whatever keys pRotulos holds, so the issuer, payer and value labels have to be merged into
// one map before calling; separate calls would not add up.
void gfPreencherRptDupli(report::Relatorio& poRelatorio, const RotulosDuplicata& pRotulos)
{
    for (const RotuloDupli& l : kRotulosDupli) {
        // Skips the captions and the two labels that gfCriarRptDupli already wrote; no gfRotulos
        // function supplies them, so filling them here would wipe their text.
        if (l.fixo || QLatin1String(l.nome) == QLatin1String("lblVendaMercantil")
            || QLatin1String(l.nome) == QLatin1String("lblAssinaturas"))
            continue;
        const QString valor = pRotulos.value(QLatin1String(l.nome));
        for (int copia = 0; copia < 2; ++copia)
            poRelatorio.definirTexto(nomeNaCopia(QLatin1String(l.nome), copia), valor);
    }
}

// The unit is itself a row of Pessoa, so its id serves as PessoaID for both name and address. When
// the person or the address is not found, the labels that depend on it are simply left out of the
// map, while the issue date and month are set regardless.
RotulosDuplicata gfRotulosEmitente(const QDate& pdtEmissao)
{
    RotulosDuplicata r;
    const long unidade = long(unidadeDupli());
    db::Recordset p = calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = ?"),
                                      {qlonglong(unidade)});
    if (!p.eof()) {
        r[QStringLiteral("lblEmpresa")] = texto(p, "Nome");
        r[QStringLiteral("lblEmpresaX")] = texto(p, "Nome");
        // The 2 asks for the company format, without the type lookup that gfRotulosSacado does for
        // the payer.
        r[QStringLiteral("lblCnpj")] = QStringLiteral("CNPJ: ") + gfFormatarCpfCnpj(texto(p, "CpfCnpj"), 2);
        r[QStringLiteral("lblInscricao")] = QStringLiteral("Inscrição Estadual: ") + texto(p, "IeRg");
    }
    p.fechar();
    db::Recordset e = enderecos(unidade, QStringLiteral("2"));
    if (!e.eof()) {
        const QString fone =
            QStringLiteral("Fone/Fax: ") + gfTelefoneComDDD(texto(e, "PrefixoDDD"), texto(e, "Telefone1"));
        r[QStringLiteral("lblEndereco")] = enderecoComBairro(e) + QStringLiteral(" - ") + fone;
        r[QStringLiteral("lblEnderecoX")] =
            enderecoComBairro(e) + QStringLiteral(" - ") + texto(e, "Cidade") + QStringLiteral(" - ") + texto(e, "UF");
        r[QStringLiteral("lblFoneX")] = fone;
        r[QStringLiteral("lblMunicipio")] = QStringLiteral("MUNICÍPIO DE ") + texto(e, "Cidade").toUpper();
        r[QStringLiteral("lblEstado")] = QStringLiteral("ESTADO DE ") + texto(e, "NomeEstado").toUpper();
    }
    r[QStringLiteral("lblDataEmissao")] =
        QStringLiteral("DATA DA EMISSÃO: ") + pdtEmissao.toString(QStringLiteral("dd/MM/yyyy"));
    // The month comes from the working date and not from pdtEmissao, so the two can show different
    // months when a bill is issued with another date.
    r[QStringLiteral("lblMes")] = QStringLiteral("Mês de ") + gfPegarNomeMes(gdtDataTrabalho.month())
                                  + QStringLiteral(" de ") + gdtDataTrabalho.toString(QStringLiteral("yyyy"));
    return r;
}

// Prints for a person or a company: the type found by tipoPessoaPelo picks both the captions (CPF
// and RG, or CNPJ and state registration) and the document format.
RotulosDuplicata gfRotulosSacado(long plPessoaId)
{
    RotulosDuplicata r;
    db::Recordset p =
        calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj, IeRg, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                        {qlonglong(plPessoaId)});
    if (!p.eof()) {
        const QString documento = texto(p, "CpfCnpj");
        const int tipo = tipoPessoaPelo(documento, long(p["TipoPessoaID"].toLongLong()));
        r[QStringLiteral("lblNomeCliente")] = QStringLiteral("Nome do Sacado: ") + texto(p, "Nome");
        r[QStringLiteral("lblCnpjCliente")] =
            (tipo == 1 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + gfFormatarCpfCnpj(documento, tipo);
        r[QStringLiteral("lblInscricaoCliente")] =
            (tipo == 1 ? QStringLiteral("RG: ") : QStringLiteral("Inscrição Estadual: ")) + texto(p, "IeRg");
    }
    p.fechar();
    for (db::Recordset e = enderecos(plPessoaId, QStringLiteral("2, 3")); !e.eof(); e.moveNext()) {
        // Type 2 fills the main address and also the place of payment; the other type requested,
        // 3, fills the billing address alone. A payer without a type 3 row gets no billing label.
        // If a type has several rows, the last one read overwrites the earlier ones.
        if (e["TipoEnderecoID"].toLongLong() == 2) {
            r[QStringLiteral("lblEnderecoCliente")] = QStringLiteral("Endereco: ") + enderecoComBairro(e);
            r[QStringLiteral("lblMunicipioCliente")] = QStringLiteral("Município: ") + texto(e, "Cidade");
            r[QStringLiteral("lblEstadoCliente")] = QStringLiteral("Estado: ") + texto(e, "NomeEstado");
            r[QStringLiteral("lblCepCliente")] = QStringLiteral("CEP: ") + cep(texto(e, "Cep"));
            r[QStringLiteral("lblPracaPagamento")] =
                QStringLiteral("Praça do Pagamento: ") + texto(e, "Cidade") + QStringLiteral(" - ") + texto(e, "UF");
            r[QStringLiteral("lblBairro")] = QStringLiteral("Bairro: ") + texto(e, "Bairro");
        } else {
            r[QStringLiteral("lblEnderecoCobranca")] = QStringLiteral("Endereço p/ Cobrança: ") + enderecoComBairro(e)
                                                       + QStringLiteral(" - ") + texto(e, "Cidade")
                                                       + QStringLiteral(" - ") + texto(e, "UF")
                                                       + QStringLiteral(" - CEP: ") + cep(texto(e, "Cep"));
        }
    }
    return r;
}

// Appends a blank and 149 pairs of asterisk and blank, 299 characters, so the room after the
// amount in words is taken up. The trim applies to the words alone, which keeps exactly one blank
// before the first asterisk.
QString gfValorExtensoDuplicata(double pdValor)
{
    QString filler = QStringLiteral(" ");
    for (int i = 0; i < 149; ++i) filler += QStringLiteral("* ");
    return gfEscreverValorExtenso(pdValor).toUpper().trimmed() + filler;
}

// Amounts and the due date are formatted here, while the note's date, the numbers and the unified
// list arrive as finished text. lblValor is the amount of this bill; lblValorNota is the total of
// the note it belongs to.
RotulosDuplicata gfRotulosValores(const ValoresDuplicata& v)
{
    RotulosDuplicata r;
    r[QStringLiteral("lblValorExtenso")] = gfValorExtensoDuplicata(v.valor);
    r[QStringLiteral("lblValor")] = doisPontos(v.valor);
    r[QStringLiteral("lblVencimento")] = v.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    r[QStringLiteral("lblDataNota")] = v.dataNota;
    r[QStringLiteral("lblNumeroNota")] = v.numeroNota;
    r[QStringLiteral("lblValorNota")] = QStringLiteral("Valor Total: ") + doisPontos(v.valorNota);
    r[QStringLiteral("lblFatura")] = v.fatura;
    r[QStringLiteral("lblParcela")] = v.parcela;
    r[QStringLiteral("lblDuplicatasUnificadas")] = v.unificadas;
    return r;
}

namespace {

// lerTituloDupli reads these columns by position, 0 to 8, so a change in the order here must be
// made there too. The text ends in a blank because the callers append their WHERE. The inner joins
// leave out entries without a transaction or a note, among them the bills inserted by
// gfGravarNovaDuplicata, whose TransacaoID is null.
const QString ksSelecaoDuplicata =
    QStringLiteral("SELECT l.LancamentoID, l.PessoaID, n.NumeroNota, n.DataEmissao AS DataNota, t.ValorTotalTransacao, "
                   "p.Nome, l.DataVencimento, l.NumeroParcela, l.ValorOriginal FROM ((Lancamento l INNER JOIN "
                   "Transacao t ON t.TransacaoID = l.TransacaoID) INNER JOIN NotaFiscal n ON n.TransacaoID = "
                   "l.TransacaoID) LEFT JOIN Pessoa p ON p.PessoaID = t.PessoaID ");

// Titles still owed: new, overdue, open, partly settled. A settled or cancelled title keeps no
// print date when the firm never prints bills (it sends bank slips), so without this the list
// would be its whole history; through the index on the situation it reads the open titles only.
constexpr const char* ksSituacoesDuplicata = "1, 3, 5, 11";

TituloDuplicata lerTituloDupli(const db::Recordset& rs)
{
    TituloDuplicata t;
    t.lancamentoId = long(rs.campo(0).toLongLong());
    t.pessoaId = long(rs.campo(1).toLongLong());
    t.numeroNota = rs.campo(2).toString().trimmed();
    t.dataNota = rs.campo(3).toDate();
    t.valorNota = gfTratarNuloNumero(rs.campo(4));
    t.cliente = rs.campo(5).toString();
    t.vencimento = rs.campo(6).toDate();
    t.parcela = int(rs.campo(7).toLongLong());
    t.valor = gfTratarNuloNumero(rs.campo(8));
    return t;
}

} // namespace

// A null print date is what keeps a title on this list: gfCarimbarDuplicata sets the date and so
// removes it, and gfDesfazerCarimbos clears it and brings it back. The situations are a constant
// put into the text with arg, while the unit is bound.
QList<TituloDuplicata> gfTitulosParaDuplicata()
{
    QList<TituloDuplicata> l;
    for (db::Recordset rs =
             calc::consultar(ksSelecaoDuplicata
                                 + QStringLiteral("WHERE l.SituacaoID IN (%1) AND l.TipoLancamentoID = 1 AND "
                                                  "l.SensoLancamentoID = 1 AND l.DataImpressao IS NULL AND "
                                                  "t.UnidadeOperacionalID = ? ORDER BY p.Nome, "
                                                  "l.DataVencimento, l.LancamentoID")
                                       .arg(QLatin1String(ksSituacoesDuplicata)),
                             {unidadeDupli()});
         !rs.eof(); rs.moveNext())
        l.append(lerTituloDupli(rs));
    return l;
}

// Reads one entry with no filter on situation, unit or print date, so a bill already printed can
// be read again. It gives nullopt when the id does not exist and also when the entry has no
// transaction or note, because of the inner joins.
std::optional<TituloDuplicata> gfLerTituloDuplicata(long plLancamentoId)
{
    db::Recordset rs =
        calc::consultar(ksSelecaoDuplicata + QStringLiteral("WHERE l.LancamentoID = ?"), {qlonglong(plLancamentoId)});
    if (rs.eof()) return std::nullopt;
    return lerTituloDupli(rs);
}

// Fixed columns of 12, 43, 16 and 4 characters, then the amount right-aligned in 18 and padded to
// 30, which lines up only in a fixed-width font. The true argument cuts a long note number, client
// or instalment to its column; the amount is never cut.
QString gfLinhaListaDuplicata(const TituloDuplicata& t)
{
    const QString valor =
        gfFormatarValor(t.valor).rightJustified(18, QLatin1Char(' ')).leftJustified(30, QLatin1Char(' '));
    return t.numeroNota.leftJustified(12, QLatin1Char(' '), true) + t.cliente.leftJustified(43, QLatin1Char(' '), true)
           + t.vencimento.toString(QStringLiteral("dd/MM/yyyy")).leftJustified(16, QLatin1Char(' '))
           + QString::number(t.parcela).leftJustified(4, QLatin1Char(' '), true) + valor;
}

// Note " 1234 " with instalment 2 gives "1234-2". This is the number that gfCarimbarDuplicata
// stores in NumeroDocumento.
QString gfNumeroFatura(const QString& psNumeroNota, int piParcela)
{
    return psNumeroNota.trimmed() + QLatin1Char('-') + QString::number(piParcela);
}

// Stamps a title as printed, and fails if it no longer exists or already has a print date, for
// example because it was stamped after the list was read.
comum::Resultado gfCarimbarDuplicata(const TituloDuplicata& t, CarimboDuplicata& pCarimbo, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ? AND DataImpressao IS NULL"),
            {qlonglong(t.lancamentoId)});
        if (rs.eof()) return comum::Resultado::falha(comum::kErroGravacao);
        // The old number has to be read before the UPDATE replaces it, since it is what
        // gfDesfazerCarimbos needs to restore the entry.
        const QString anterior = rs.campo(0).toString();
        rs.fechar();
        if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ?, DataImpressao = ? WHERE "
                                         "LancamentoID = ?"),
                          piPermissao, false,
                          {gfNumeroFatura(t.numeroNota, t.parcela), gdtDataTrabalho, qlonglong(t.lancamentoId)})
            != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        // Filled only after the UPDATE has succeeded, so a failure up to this point leaves the
        // caller's variable untouched.
        pCarimbo = {t.lancamentoId, anterior};
        return comum::Resultado::sucesso();
    });
}

// Reverts all the stamps in one transaction, and the first UPDATE that fails makes the whole undo
// report failure. An empty former number is written back as null. An empty list succeeds without
// touching anything.
comum::Resultado gfDesfazerCarimbos(const QList<CarimboDuplicata>& pCarimbos, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        for (const CarimboDuplicata& c : pCarimbos)
            if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ?, DataImpressao = Null WHERE "
                                             "LancamentoID = ?"),
                              piPermissao, false,
                              {c.numeroAnterior.isEmpty() ? QVariant() : QVariant(c.numeroAnterior),
                               qlonglong(c.lancamentoId)})
                != kSqlExecutado)
                return false;
        return true;
    });
}

// Offers the client's entries that may be merged: receivables of this unit in situation 3 or 5
// that already have a document number. Entries absorbed by an earlier unified bill are in
// situation 12 and so no longer appear. The braces in append follow the column order of the
// SELECT, which must match the field order of CandidatoUnificacao.
QList<CandidatoUnificacao> gfCandidatosUnificacao(long plClienteId)
{
    QList<CandidatoUnificacao> l;
    for (db::Recordset rs = calc::consultar(
             QStringLiteral("SELECT l.LancamentoID, l.NumeroDocumento, p.Nome, l.DataEmissao, l.DataVencimento, "
                            "l.ValorOriginal FROM Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE "
                            "l.PessoaID = ? AND l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = 1 AND "
                            "l.TipoContaAcerto IS NULL AND l.SituacaoID IN (3, 5) AND l.NumeroDocumento IS NOT NULL "
                            "AND l.NumeroDocumento <> '' ORDER BY l.DataVencimento, l.LancamentoID"),
             {qlonglong(plClienteId), unidadeDupli()});
         !rs.eof(); rs.moveNext())
        l.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toDate(),
                  rs.campo(4).toDate(), gfTratarNuloNumero(rs.campo(5))});
    return l;
}

// Key 123 gives "00123- U"; a key of more than five digits is kept whole.
QString gfNumeroDuplicataUnificada(long plChave)
{
    return QString::number(plChave).rightJustified(5, QLatin1Char('0')) + QStringLiteral("- U");
}

// A typed "45" becomes "00045- A". Text that is not a whole number is kept as typed, so "B12"
// gives "B12- A".
QString gfNumeroDuplicataAvulsa(const QString& psDigitado)
{
    bool numero = false;
    const qlonglong n = psDigitado.trimmed().toLongLong(&numero);
    return (numero ? QString::number(n).rightJustified(5, QLatin1Char('0')) : psDigitado) + QStringLiteral("- A");
}

QString gfListaUnificadas(const QStringList& plNumeros)
{
    return QStringLiteral("Duplicatas Unificadas: ") + plNumeros.join(QStringLiteral("; "));
}

// The key is taken before the save so that the bill's number can be known in advance. It may be in
// use by the time of the INSERT, and gfGravarNovaDuplicata reports that case separately.
long gfProximaChaveDuplicata() { return gfPegarProximoID(QStringLiteral("Lancamento")); }

// Applies to standalone bills alone, because the value of a unified one is summed from its entries
// during the save. Rounding comes first, so -0.004 counts as zero and passes; zero itself is
// accepted.
comum::Resultado gfConferirNovaDuplicata(const NovaDuplicata& d)
{
    // A bill below zero would be a receivable that owes the client.
    if (!d.unificada && gfArredondar(d.valorAvulsa, 2) < 0)
        return comum::Resultado::falha(ksValorAvulsaNegativo, QStringLiteral("txtValorDuplicata"));
    return comum::Resultado::sucesso();
}

// Saves in a fixed order: the value check before the transaction opens, then the closed month, the
// sum of the source entries, the INSERT and the marking of the sources. Any failure inside is
// returned from the lambda, so the later steps do not run.
comum::Resultado gfGravarNovaDuplicata(const NovaDuplicata& d, long plChave, qint16 piPermissao)
{
    if (comum::Resultado conferida = gfConferirNovaDuplicata(d); !conferida) return conferida;
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado aberto =
                comum::recusarMesFechado(d.emissao, QStringLiteral("Emissão"), QStringLiteral("txtDataEmissao"));
            !aberto)
            return aberto;
        double valor = d.valorAvulsa;
        if (d.unificada) {
            valor = 0;
            // The amounts are read again from the table instead of being taken from the screen,
            // and each source must still belong to the client and unit and be in situation 3 or 5.
            // One that was settled or merged meanwhile stops the whole save. An id must not be
            // repeated in origens, since its amount would be added twice.
            for (long origem : d.origens) {
                db::Recordset rs = calc::consultar(
                    QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = ? AND PessoaID = ? AND "
                                   "UnidadeOperacionalID = ? AND SensoLancamentoID = 1 AND SituacaoID IN (3, 5)"),
                    {qlonglong(origem), qlonglong(d.clienteId), unidadeDupli()});
                if (rs.eof()) return comum::Resultado::falha(ksOrigemIndisponivel);
                valor += gfTratarNuloNumero(rs.campo(0));
            }
        }
        // Adding doubles can leave a tiny remainder, as in 0.1 + 0.2, so the total is rounded to
        // cents before it is stored.
        valor = gfArredondar(valor, 2);
        const QString numero =
            d.unificada ? gfNumeroDuplicataUnificada(plChave) : gfNumeroDuplicataAvulsa(d.numeroAvulsa);
        const QString descricao = QStringLiteral("Valor ref. a Duplicata n.º ")
                                  + QString::number(plChave).rightJustified(5, QLatin1Char('0'))
                                  + QStringLiteral(" Unificada - ") + d.nomeCliente;
        // The new entry has no transaction or note, and its balance starts equal to its value. A
        // due date before the working date makes it overdue from the start; one that falls on the
        // working date is still kPrevisto.
        const int r =
            gfExecutarSQL(QStringLiteral(
                              "INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                              "NotaFiscalID, TransacaoID, ContaMovimentoID, PlanoContaID, SensoLancamentoID, "
                              "TipoLancamentoID, PessoaID, Descricao, NumeroDocumento, DataEmissao, DataVencimento, "
                              "ValorOriginal, ValorOriginalSaldo, UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, ?, "
                              "Null, Null, Null, Null, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          piPermissao, false,
                          {unidadeDupli(), qlonglong(d.centroCustoId), qlonglong(plChave),
                           qlonglong(d.vencimento < gdtDataTrabalho ? contas::kAtrasado : contas::kPrevisto),
                           qlonglong(d.clienteId), descricao.left(contas::kTamanhoHistorico), numero, d.emissao,
                           d.vencimento, valor, valor, qlonglong(glUsuarioID), gdtDataTrabalho});
        // A taken key gets its own message, so the caller can tell it from other write errors and
        // try again with a new key.
        if (r == kSqlChaveDuplicada) return comum::Resultado::falha(ksChaveDuplicataTomada);
        if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        // Runs after the INSERT so that DuplicataUnificadaID points to an entry that exists.
        // Situation 12 takes the sources out of gfCandidatosUnificacao and out of the print list,
        // so the debt is not collected twice. The loop does not look at d.unificada, so a
        // standalone bill must arrive with origens empty.
        for (long origem : d.origens)
            if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 12, DuplicataUnificadaID = ? WHERE "
                                             "LancamentoID = ?"),
                              piPermissao, false, {qlonglong(plChave), qlonglong(origem)})
                != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

} // namespace cobranca

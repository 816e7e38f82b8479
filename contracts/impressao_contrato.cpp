#include "contracts/impressao_contrato.h"

#include "calc/consultas.h"
#include "common/extenso.h"
#include "common/formatacao.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/relatorios_contrato.h"
#include "platform/report/erro.h"
#include "platform/report/imagem.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace contratos {

namespace {

constexpr double kLinhaContrato = 240;

QString numeroContratoImpresso(long id) { return QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0')); }

QString cepImpresso(const QString& cep)
{
    QString d = cep;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return d.size() == 8 ? d.left(5) + QLatin1Char('-') + d.mid(5) : cep;
}

QString sistemasDoContrato(long contrato)
{
    QStringList s;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT DISTINCT SistemaUtilizado FROM ContratoObjeto WHERE "
                                                      "ContratoID = ? AND SistemaUtilizado IS NOT NULL "
                                                      "ORDER BY SistemaUtilizado"),
                                       {qlonglong(contrato)});
    for (; !rs.eof(); rs.moveNext())
        if (!rs.campo(0).toString().trimmed().isEmpty()) s << rs.campo(0).toString();
    return s.join(QStringLiteral(", "));
}

// The heading labels both sides share.
void definirCabecalhoContrato(report::Relatorio& r, const Contrato& c)
{
    r.definirTexto(QStringLiteral("lblNumero"), numeroContratoImpresso(c.id));
    r.definirTexto(QStringLiteral("lblControleInterno"), c.controleInterno);
    r.definirTexto(QStringLiteral("lblDataContrato"), c.dataContrato.toString(QStringLiteral("dd/MM/yyyy")));
    r.definirTexto(QStringLiteral("lblRazao"), c.nomeCliente);
    r.definirTexto(QStringLiteral("lblSistema"), sistemasDoContrato(c.id));
}

struct EnderecoContrato {
    QString logradouro, cep, bairro, cidade, telefone;
    bool existe = false;
};

EnderecoContrato enderecoContrato(long pessoa, int tipo)
{
    EnderecoContrato e;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT e.Logradouro, e.Numero, e.Complemento, e.Cep, e.Telefone1, b.Descricao AS Bairro, "
                       "ci.Descricao AS Cidade, ci.PrefixoDDD, es.UF FROM ((PessoaEndereco e LEFT JOIN Bairro b ON "
                       "b.BairroID = e.BairroID) LEFT JOIN Cidade ci ON ci.CidadeID = b.CidadeID) LEFT JOIN Estado es "
                       "ON es.EstadoID = ci.EstadoID WHERE e.PessoaID = ? AND e.TipoEnderecoID = ? "
                       "ORDER BY e.PessoaEnderecoID"),
        {qlonglong(pessoa), tipo});
    if (rs.eof()) return e;
    e.existe = true;
    e.logradouro = rs["Logradouro"].toString() + QStringLiteral(", ") + rs["Numero"].toString() + QStringLiteral(" - ")
                   + rs["Complemento"].toString();
    e.cep = cepImpresso(rs["Cep"].toString());
    e.bairro = rs["Bairro"].toString();
    e.cidade = rs["Cidade"].toString() + QLatin1Char('/') + rs["UF"].toString();
    e.telefone = QStringLiteral("(") + rs["PrefixoDDD"].toString() + QStringLiteral(") ") + rs["Telefone1"].toString();
    return e;
}

void logoDoContrato(report::Relatorio& r, ImpressaoContrato& i)
{
    i.imagemLogo = gfCaminhoLogotipoUnidade(calc::unidadeAtual());
    if (i.imagemLogo.isEmpty()) return;
    // A logo path that names no readable picture fails the print, as a missing file should.
    const QImage logo = report::carregarImagem(i.imagemLogo);
    if (logo.isNull()) throw report::ErroRelatorio(QStringLiteral("Arquivo não encontrado: ") + i.imagemLogo);
    r.controle(QStringLiteral("imgLogotipo")).imagem = logo;
}

report::Secao& cabecalhoComumContrato(report::Relatorio& r)
{
    report::Secao& s = r.cabecalhoPagina();
    const double h = kLinhaContrato;
    s.rotulo(QStringLiteral("lblCapNumero"), QRectF(7200, 0, 900, h), QStringLiteral("Número"));
    s.rotulo(QStringLiteral("lblNumero"), QRectF(8100, 0, 2500, h), QString()).comNegrito();
    s.rotulo(QStringLiteral("lblCapData"), QRectF(7200, h, 900, h), QStringLiteral("Data:"));
    s.rotulo(QStringLiteral("lblDataContrato"), QRectF(8100, h, 2500, h), QString());
    s.rotulo(QStringLiteral("lblCapCI"), QRectF(7200, 2 * h, 900, h), QStringLiteral("C.I."));
    s.rotulo(QStringLiteral("lblControleInterno"), QRectF(8100, 2 * h, 2500, h), QString());
    return s;
}

} // namespace

QString gfFraseTotalContrato(double pdValorMensal, bool pbCorrido, const QDate& pdtPrimeiraParcela)
{
    const QString primeira = pdtPrimeiraParcela.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("O valor total do presente instrumento corresponde ao montante de R$ ")
           + gfFormatarValor(pdValorMensal) + QStringLiteral(" (") + gfEscreverValorExtenso(pdValorMensal)
           + QStringLiteral(") mensais")
           + QStringLiteral(", serviço contratado com pagamento antecipado e a data de vencimento será ")
           + (pbCorrido ? QStringLiteral("30 dias após seu ultimo vencimento, iniciando em ") + primeira
                        : QStringLiteral("no dia ") + primeira.left(2) + QStringLiteral(" de cada mês."));
}

ImpressaoContrato msImprimirContrato(const Contrato& c, report::Relatorio& r)
{
    ImpressaoContrato i;
    const long unidade = calc::unidadeAtual();
    const EmpresaContrato empresa = gfLerEmpresaContrato(unidade);
    const std::optional<ConfiguracaoContrato> config = lerConfiguracaoContrato(unidade);
    logoDoContrato(r, i);
    r.definirTexto(QStringLiteral("lblEmpresa"), empresa.nome);
    r.definirTexto(QStringLiteral("lblCNPJEmpresa"), empresa.linhaCnpj);
    r.definirTexto(QStringLiteral("lblTitulo"), config ? config->titulo.toUpper() : QString());
    definirCabecalhoContrato(r, c);

    db::Recordset p =
        calc::consultar(QStringLiteral(
                            "SELECT CpfCnpj, IeRg, TipoPessoaID, NomeContato FROM Pessoa WHERE PessoaID = ?"),
                        {qlonglong(c.clienteId)});
    const EnderecoContrato comercial = enderecoContrato(c.clienteId, 2);
    QString contato, documento, inscricao;
    if (comercial.existe && !p.eof()) {
        contato = p["NomeContato"].toString();
        documento = gfFormatarCpfCnpj(p["CpfCnpj"].toString(), p["TipoPessoaID"].toInt() == 1 ? 1 : 2);
        inscricao = p["IeRg"].toString();
    }
    r.definirTexto(QStringLiteral("lblContato"), contato);
    r.definirTexto(QStringLiteral("lblEndereco"), comercial.logradouro);
    r.definirTexto(QStringLiteral("lblCEP"), comercial.cep);
    r.definirTexto(QStringLiteral("lblBairro"), comercial.bairro);
    r.definirTexto(QStringLiteral("lblCidade"), comercial.existe ? comercial.cidade : QString());
    r.definirTexto(QStringLiteral("lblTelefone"), comercial.existe ? comercial.telefone : QString());
    r.definirTexto(QStringLiteral("lblCNPJContratante"), documento);
    r.definirTexto(QStringLiteral("lblInscrEstadual"), inscricao);
    const EnderecoContrato cobranca = enderecoContrato(c.clienteId, 3);
    r.definirTexto(QStringLiteral("lblEnderecoCobranca"),
                   cobranca.existe ? cobranca.logradouro + QLatin1Char(' ') + cobranca.cep + QLatin1Char(' ')
                                         + cobranca.bairro + QLatin1Char(' ') + cobranca.cidade
                                   : QString());

    r.definirTexto(QStringLiteral("lblSegunda"),
                   QStringLiteral("De Segunda a Sexta-Feira das ") + c.jornadaSegundaSexta);
    r.definirTexto(QStringLiteral("lblSabados"), QStringLiteral("De Sabados das ") + c.jornadaSabado);
    r.definirTexto(QStringLiteral("lblDomingos"), QStringLiteral("De Domingos e Feriados ") + c.jornadaDomingoFeriado);
    r.definirTexto(QStringLiteral("txtClausulas"), c.clausulas);
    r.definirTexto(QStringLiteral("lblTotalGeral"),
                   gfFraseTotalContrato(mfPegarContratoValorMensal(c.id), c.corrido, c.primeiraParcela));
    r.definirTexto(QStringLiteral("lblAssinaturaEmpresa"), c.nomeCliente);
    r.definirTexto(QStringLiteral("lblAssinaturaEmpresaResposavel"), c.nomeResponsavel);
    r.definirTexto(QStringLiteral("lblAssinaturaCliente"), empresa.nome);
    r.definirTexto(QStringLiteral("lblAssinaturaClienteResponsavel"), QStringLiteral("Representante"));

    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT s.Descricao AS DescricaoServico, o.Campo01, o.ValorUnitario, o.Quantidade, "
                            "o.ValorTotal FROM ContratoObjeto o LEFT JOIN Servico s ON s.ServicoID = o.ServicoID "
                            "WHERE o.ContratoID = ? ORDER BY o.ContratoObjetoID"),
                        {qlonglong(c.id)});
    i.dados = report::Dados::doRecordset(rs);
    return i;
}

ImpressaoContrato msImprimirVerso(const Contrato& c, report::Relatorio& r)
{
    ImpressaoContrato i;
    definirCabecalhoContrato(r, c);
    r.definirTexto(QStringLiteral("lblContato"), QString());
    QStringList colunas;
    for (int k = 1; k <= 12; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        colunas << QStringLiteral("t.Campo%1 AS CpTipo%1").arg(n) << QStringLiteral("o.Campo%1 AS CpObjt%1").arg(n);
    }
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                                           + QStringLiteral(" FROM ContratoObjeto o LEFT JOIN TipoObjeto t ON "
                                                            "t.TipoObjetoID = o.TipoObjetoID WHERE o.ContratoID = ? "
                                                            "ORDER BY o.ContratoObjetoID"),
                                       {qlonglong(c.id)});
    i.dados = report::Dados::doRecordset(rs);
    return i;
}

std::unique_ptr<report::Relatorio> gfCriarRptContr()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptContr");
    r->margens = QMarginsF(650, 600, 650, 600);
    const double w = r->larguraUtil();
    const double h = kLinhaContrato;
    report::Secao& s = cabecalhoComumContrato(*r);
    s.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1800, 1100));
    s.rotulo(QStringLiteral("lblEmpresa"), QRectF(1950, 0, 5100, 300), QString()).comNegrito().comTamanho(11);
    s.rotulo(QStringLiteral("lblCNPJEmpresa"), QRectF(1950, 320, 5100, h), QString()).reduzindo();
    s.rotulo(QStringLiteral("lblTitulo"), QRectF(0, 1200, w, 320), QString())
        .comNegrito()
        .comTamanho(12)
        .alinhado(report::Alinhamento::Centro);
    const struct {
        const char* legenda;
        const char* rotulo;
        double esquerda, largura;
        int linha;
    } cliente[] = {{"Razão Social", "lblRazao", 0, 6500, 0},
                   {"Contato", "lblContato", 6600, w - 6600, 0},
                   {"Endereço", "lblEndereco", 0, 6500, 1},
                   {"CEP", "lblCEP", 6600, w - 6600, 1},
                   {"Bairro", "lblBairro", 0, 3200, 2},
                   {"Cidade/Estado", "lblCidade", 3300, 3200, 2},
                   {"Telefone", "lblTelefone", 6600, w - 6600, 2},
                   {"Cnpj/Cpf", "lblCNPJContratante", 0, 3200, 3},
                   {"Insc. Estadual/Rg", "lblInscrEstadual", 3300, 3200, 3},
                   {"Sistema Utilizado", "lblSistema", 6600, w - 6600, 3},
                   {"Endereço/Cobrança", "lblEnderecoCobranca", 0, w, 4}};
    const double topoCliente = 1650;
    for (const auto& k : cliente) {
        const double y = topoCliente + k.linha * 2 * h;
        s.rotulo(QStringLiteral("lblCap") + QString::fromLatin1(k.rotulo), QRectF(k.esquerda, y, k.largura, h),
                 QString::fromUtf8(k.legenda))
            .comTamanho(6);
        s.rotulo(QString::fromLatin1(k.rotulo), QRectF(k.esquerda, y + h - 40, k.largura, h), QString()).reduzindo();
    }
    double y = topoCliente + 10 * h + 100;
    s.rotulo(QStringLiteral("lblServicoContratado"), QRectF(0, y, w, h), QStringLiteral("SERVIÇO MENSAL CONTRATADO"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    y += h + 40;
    const auto direita = report::Alinhamento::Direita;
    const struct {
        const char* coluna;
        const char* legenda;
        double esquerda, largura;
        bool valor;
    } colunas[] = {{"DescricaoServico", "Descrição", 0, 3900, false},
                   {"Quantidade", "N.º Itens", 4000, 1000, true},
                   {"ValorUnitario", "Valor Unitário .", 5100, 1500, true},
                   {"ValorTotal", "Total R$", 6700, 1500, true},
                   {"Campo01", "Identificação", 8350, w - 8350, false}};
    report::Secao& d = r->detalhe();
    d.altura = h;
    for (const auto& k : colunas) {
        const QString c = QString::fromLatin1(k.coluna);
        s.rotulo(QStringLiteral("lblCol") + c, QRectF(k.esquerda, y, k.largura, h), QString::fromUtf8(k.legenda))
            .comNegrito()
            .alinhado(k.valor ? direita : report::Alinhamento::Esquerda);
        report::Controle& campo =
            d.campo(c, QRectF(k.esquerda, 0, k.largura, h), c,
                    k.valor ? (c == QLatin1String("Quantidade") ? QString() : QStringLiteral("###,###,##0.00"))
                            : QString());
        if (k.valor) campo.alinhado(direita);
        campo.reduzindo();
    }
    s.linha(QStringLiteral("linColunas"), QPointF(0, y + h + 10), QPointF(w, y + h + 10));
    s.altura = y + h + 60;
    s.paginas = report::Paginas::Primeira;

    report::Secao& f = r->rodapeRelatorio();
    double t = 200;
    f.rotulo(QStringLiteral("lblJornada"), QRectF(0, t, w, h), QStringLiteral("JORNADA DE TRABALHO")).comNegrito();
    for (const char* n : {"lblSegunda", "lblSabados", "lblDomingos"}) {
        t += h;
        f.rotulo(QString::fromLatin1(n), QRectF(0, t, w, h), QString());
    }
    t += h + 160;
    f.rotulo(QStringLiteral("lblCondicoes"), QRectF(0, t, w, h), QStringLiteral("CONDIÇÕES GERAIS")).comNegrito();
    t += h;
    f.memo(QStringLiteral("txtClausulas"), QRectF(0, t, w, h)).crescendo();
    t += h + 120;
    f.memo(QStringLiteral("lblTotalGeral"), QRectF(0, t, w, 2 * h)).crescendo();
    t += 2 * h + 900;
    const double meia = w / 2;
    f.linha(QStringLiteral("linAssinaturaEmpresa"), QPointF(200, t), QPointF(meia - 200, t));
    f.linha(QStringLiteral("linAssinaturaCliente"), QPointF(meia + 200, t), QPointF(w - 200, t));
    f.rotulo(QStringLiteral("lblAssinaturaEmpresa"), QRectF(0, t + 20, meia, h), QString())
        .alinhado(report::Alinhamento::Centro);
    f.rotulo(QStringLiteral("lblAssinaturaEmpresaResposavel"), QRectF(0, t + 20 + h, meia, h), QString())
        .alinhado(report::Alinhamento::Centro);
    f.rotulo(QStringLiteral("lblAssinaturaCliente"), QRectF(meia, t + 20, meia, h), QString())
        .alinhado(report::Alinhamento::Centro);
    f.rotulo(QStringLiteral("lblAssinaturaClienteResponsavel"), QRectF(meia, t + 20 + h, meia, h), QString())
        .alinhado(report::Alinhamento::Centro);
    f.altura = t + 20 + 2 * h + 40;
    return r;
}

std::unique_ptr<report::Relatorio> gfCriarRptContrV()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptContrV");
    r->margens = QMarginsF(650, 600, 650, 600);
    const double w = r->larguraUtil();
    const double h = kLinhaContrato;
    report::Secao& s = cabecalhoComumContrato(*r);
    const struct {
        const char* legenda;
        const char* rotulo;
        int linha;
    } dados[] = {{"Razão Social", "lblRazao", 0}, {"Contato", "lblContato", 1}, {"Sistema Utilizado", "lblSistema", 2}};
    for (const auto& k : dados) {
        s.rotulo(QStringLiteral("lblCap") + QString::fromLatin1(k.rotulo), QRectF(0, k.linha * h, 1700, h),
                 QString::fromUtf8(k.legenda));
        s.rotulo(QString::fromLatin1(k.rotulo), QRectF(1750, k.linha * h, 5300, h), QString()).reduzindo();
    }
    s.rotulo(QStringLiteral("lblServicoContratado"), QRectF(0, 4 * h, w, 300),
             QStringLiteral("A N E X O  D O  C O N T R A T O"))
        .comNegrito()
        .comTamanho(11)
        .alinhado(report::Alinhamento::Centro);
    s.rotulo(QStringLiteral("lblRelacaoBens"), QRectF(0, 5 * h + 100, w, h), QStringLiteral("Relação de Bens"))
        .comNegrito();
    s.linha(QStringLiteral("linCabecalho"), QPointF(0, 6 * h + 120), QPointF(w, 6 * h + 120));
    s.altura = 6 * h + 160;

    // One block per object: the twelve characteristics, name over value, in four columns.
    report::Secao& d = r->detalhe();
    const double col = w / 4;
    for (int k = 0; k < 12; ++k) {
        const QString n = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        const double x = (k % 4) * col;
        const double y = 60 + (k / 4) * 2 * h;
        d.campo(QStringLiteral("CpTipo") + n, QRectF(x, y, col - 60, h), QStringLiteral("CpTipo") + n)
            .comTamanho(6)
            .reduzindo();
        d.campo(QStringLiteral("CpObjt") + n, QRectF(x, y + h - 30, col - 60, h), QStringLiteral("CpObjt") + n)
            .reduzindo();
    }
    d.linha(QStringLiteral("linObjeto"), QPointF(0, 60 + 6 * h + 40), QPointF(w, 60 + 6 * h + 40));
    d.altura = 60 + 6 * h + 80;
    return r;
}

} // namespace contratos

#include "orders/impressao_pedido.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"

namespace pedidos {

namespace {

QString valorPedido(double v) { return gfFormatarValor(v); }

struct EnderecoImpresso {
    QString logradouro, numero, complemento, cep, telefone, bairro, cidade, uf, ddd;
};

EnderecoImpresso lerEnderecoImpresso(const QString& psCondicao, long plChave)
{
    EnderecoImpresso e;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT e.Logradouro, e.Numero, e.Complemento, e.Cep, e.Telefone1, b.Descricao, c.Descricao, "
                       "s.UF, c.PrefixoDDD FROM ((PessoaEndereco e LEFT JOIN Bairro b ON b.BairroID = e.BairroID) "
                       "LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID) LEFT JOIN Estado s ON s.EstadoID = c.EstadoID "
                       "WHERE %1 ORDER BY e.PessoaEnderecoID")
            .arg(psCondicao),
        {qlonglong(plChave)});
    if (rs.eof()) return e;
    e.logradouro = rs.campo(0).toString().trimmed();
    e.numero = rs.campo(1).toString().trimmed();
    e.complemento = rs.campo(2).toString().trimmed();
    e.cep = rs.campo(3).toString().trimmed();
    e.telefone = rs.campo(4).toString().trimmed();
    e.bairro = rs.campo(5).toString();
    e.cidade = rs.campo(6).toString();
    e.uf = rs.campo(7).toString();
    e.ddd = rs.campo(8).toString();
    return e;
}

struct PessoaImpressa {
    QString nome, cpfCnpj, ieRg, email, site, codigo;
    int tipo = 2;
};

PessoaImpressa lerPessoaImpressa(long plPessoaId)
{
    PessoaImpressa p;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Nome, CpfCnpj, IeRg, Email, HomePage, Codigo, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
        {qlonglong(plPessoaId)});
    if (rs.eof()) return p;
    p.nome = rs.campo(0).toString();
    p.cpfCnpj = gfExtrairNumeros(rs.campo(1).toString());
    p.ieRg = rs.campo(2).toString();
    p.email = rs.campo(3).toString();
    p.site = rs.campo(4).toString();
    p.codigo = rs.campo(5).toString().trimmed();
    p.tipo = rs.campo(6).isNull() ? 2 : rs.campo(6).toInt();
    return p;
}

// The client's code as "0####" when it is a number, as typed otherwise.
QString codigoPedido(const QString& psCodigo)
{
    bool numero = false;
    const long n = psCodigo.toLong(&numero);
    return numero ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : psCodigo;
}

// The printer's font and position as the layout places its texts.
struct PosicaoPedido {
    const QMap<long, CampoPedido>& layout;
    QList<TextoPedido>& textos;
    TextoPedido atual;

    // Positions at the field with the vertical offset; false when the field is not printed.
    bool msPegarCoordenadasPedido(long plCampo, double pdDeslocamento)
    {
        const auto it = layout.constFind(plCampo);
        if (it == layout.cend() || !it->imprimir) return false;
        atual.nomeFonte = it->nomeFonte;
        atual.tamanhoFonte = it->tamanhoFonte;
        atual.negrito = it->negrito;
        atual.x = it->coluna;
        atual.y = it->linha + pdDeslocamento;
        return true;
    }
    void imprimir(const QString& psTexto)
    {
        atual.texto = psTexto;
        textos << atual;
    }
    void emCampo(long plCampo, double pdDeslocamento, const QString& psTexto)
    {
        if (msPegarCoordenadasPedido(plCampo, pdDeslocamento)) imprimir(psTexto);
    }
};

QString alinhadoDireita(const QString& psTexto, int piLargura)
{
    return psTexto.rightJustified(piLargura, QLatin1Char(' '));
}
QString valorColuna(double v) { return alinhadoDireita(gfFormatarNumeroBrasil(v, 2), 10); }
// "##0.00", rounded by the one routine (2,675 is 2,68, not the binary's 2,67).
QString quantidadeColuna(double v) { return alinhadoDireita(gfTextoDecimal(v, 2).replace('.', ','), 6); }

} // namespace

bool mfPedidoPadronizado()
{
    return calc::primeiroValor(QStringLiteral("SELECT PedidoPadronizado FROM Configuracao")).toLongLong() != 0;
}

QMap<long, CampoPedido> lerLayoutPedido()
{
    QMap<long, CampoPedido> layout;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT CoordenadaPedidoID, GrupoPedido, Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, "
                       "NomeFonte FROM CoordenadaPedido"));
    for (; !rs.eof(); rs.moveNext()) {
        CampoPedido c;
        c.id = long(rs.campo(0).toLongLong());
        c.grupo = rs.campo(1).toInt();
        c.ordem = long(rs.campo(2).toLongLong());
        c.linha = rs.campo(3).toDouble();
        c.coluna = rs.campo(4).toDouble();
        c.tamanhoFonte = rs.campo(5).isNull() ? 8 : rs.campo(5).toDouble();
        c.negrito = rs.campo(6).toInt() != 0;
        c.imprimir = rs.campo(7).toInt() != 0;
        c.nomeFonte = rs.campo(8).toString();
        layout.insert(c.id, c);
    }
    return layout;
}

QString textoParcelasPedido(const QList<transacoes::ParcelaVenda>& parcelas)
{
    if (parcelas.isEmpty()) return {};
    QString texto;
    for (const transacoes::ParcelaVenda& p : parcelas)
        texto += p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + valorPedido(p.valor)
                 + QStringLiteral(" | ");
    texto.chop(2);
    return QLatin1Char('[') + texto + QLatin1Char(']');
}

QMap<long, QString> conteudoPedidoPadronizado(const Previa& p)
{
    QMap<long, QString> c;
    const long unidade = calc::unidadeAtual();
    const PessoaImpressa empresa = lerPessoaImpressa(unidade);
    const EnderecoImpresso ee = lerEnderecoImpresso(QStringLiteral("e.PessoaID = ? AND e.TipoEnderecoID = 2"), unidade);
    c[1] = QStringLiteral("Número do Pedido: ") + QStringLiteral("%1").arg(p.numero, 5, 10, QLatin1Char('0'));
    c[2] = empresa.nome;
    c[3] = ee.logradouro + QStringLiteral(", ") + ee.numero
           + (ee.numero.isEmpty() ? QString() : QStringLiteral(" - ") + ee.complemento);
    c[4] = ee.bairro + QStringLiteral(", ") + ee.cidade + QStringLiteral("/") + ee.uf + QStringLiteral(" - ") + ee.cep;
    c[5] = QStringLiteral("CNPJ/MF: ") + gfFormatarCpfCnpj(empresa.cpfCnpj, 2);
    c[6] = QStringLiteral("Inscr. Est.: ") + empresa.ieRg;
    c[7] = QStringLiteral("(") + ee.ddd + QStringLiteral(") ") + ee.telefone;
    c[8] = QStringLiteral("E-mail: ") + empresa.email;
    c[9] = QStringLiteral("Website: ") + empresa.site;
    const PessoaImpressa cliente = lerPessoaImpressa(p.cliente.pessoaId);
    c[10] = QStringLiteral("Cliente: ")
            + (cliente.codigo.isEmpty() ? cliente.nome
                                        : codigoPedido(cliente.codigo) + QStringLiteral(" - ") + cliente.nome);
    const EnderecoImpresso ec =
        lerEnderecoImpresso(QStringLiteral("e.PessoaEnderecoID = ?"), p.cabecalho().endereco.pessoaEnderecoId);
    c[11] = ec.logradouro + QStringLiteral(", ") + ec.numero
            + (ec.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + ec.complemento);
    c[12] =
        ec.bairro + QStringLiteral(", ") + ec.cidade + QStringLiteral("/") + ec.uf + QStringLiteral(" CEP: ") + ec.cep;
    c[13] = gfFormatarCpfCnpj(cliente.cpfCnpj, cliente.tipo);
    c[14] = cliente.ieRg;
    c[15] = QStringLiteral("Data do Pedido: ") + p.cabecalho().data.toString(QStringLiteral("dd/MM/yyyy"));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT v.Nome, a.ValorTotalServicos, a.ValorTotalPisRetido, a.ValorTotalIRRFRetido, "
                       "a.ValorTotalINSSRetido, cp.Descricao FROM (PreviaTransacao a LEFT JOIN Pessoa v ON v.PessoaID "
                       "= a.VendedorID) LEFT JOIN CondicaoPagamento cp ON cp.CondicaoPagamentoID = "
                       "a.CondicaoPagamentoID WHERE a.PreviaTransacaoID = ?"),
        {qlonglong(p.id())});
    const bool achou = !rs.eof();
    const transacoes::TotaisVenda& t = p.cabecalho().totais;
    c[16] = QStringLiteral("Vendedor: ") + (achou ? rs.campo(0).toString() : QString());
    c[17] = QStringLiteral("Prazo de Entrega: ") + p.prazoEntrega;
    c[18] = QStringLiteral("Total dos Itens: ") + valorPedido(t.produtos);
    c[19] = QStringLiteral("Total dos Serviços: ") + valorPedido(achou ? rs.campo(1).toDouble() : 0);
    c[20] = QStringLiteral("Total Geral: ") + valorPedido(t.total);
    c[21] = QStringLiteral("IPI.: ") + valorPedido(t.ipi);
    c[22] = QStringLiteral("ISS Retido.: ") + valorPedido(t.issRetido);
    c[23] = QStringLiteral("ICMS: ") + valorPedido(t.icms);
    c[24] = QStringLiteral("Pis, Cofins e CSLL: ") + valorPedido(achou ? rs.campo(2).toDouble() : 0);
    c[25] = QStringLiteral("IRRF: ") + valorPedido(achou ? rs.campo(3).toDouble() : 0);
    c[26] = QStringLiteral("INSS Retido: ") + valorPedido(achou ? rs.campo(4).toDouble() : 0);
    c[38] = achou ? rs.campo(5).toString() : QString();
    c[39] = textoParcelasPedido(p.parcelas);
    c[40] = p.observacao;
    c[41] = c[10];
    c[42] = empresa.nome;
    c[43] = QStringLiteral("Fones: (") + ec.ddd + QStringLiteral(") ") + ec.telefone;
    return c;
}

QList<TextoPedido> msImprimirPadronizado(const Previa& p)
{
    QList<TextoPedido> textos;
    const QMap<long, CampoPedido> layout = lerLayoutPedido();
    PosicaoPedido i{layout, textos, {}};
    const QMap<long, QString> conteudo = conteudoPedidoPadronizado(p);
    QList<CampoPedido> fixos;
    for (const CampoPedido& c : layout)
        if (c.imprimir && (c.grupo == 1 || c.grupo == 3)) fixos << c;
    std::stable_sort(fixos.begin(), fixos.end(), [](const CampoPedido& a, const CampoPedido& b) {
        return a.grupo != b.grupo ? a.grupo < b.grupo : a.ordem < b.ordem;
    });
    for (const CampoPedido& c : fixos) i.emCampo(c.id, 0, conteudo.value(c.id));

    const QVariantList id{qlonglong(p.id())};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT pr.Codigo, l.Quantidade, u.Simbologia, pr.Descricao, l.ValorUnitario, l.ValorIPI FROM "
                       "(PreviaTransacaoProduto l INNER JOIN Produto pr ON pr.ProdutoID = l.ProdutoID) LEFT JOIN "
                       "UnidadeMedida u ON u.UnidadeMedidaID = pr.UnidadeMedidaID WHERE l.PreviaTransacaoID = ? ORDER "
                       "BY l.PreviaTransacaoProdutoID"),
        id);
    if (!rs.eof()) {
        i.msPegarCoordenadasPedido(27, 0);
        i.imprimir(QStringLiteral("Produtos"));
        const char* titulos[] = {"Referencia", "Qtde.", "Und", "Descrição", "Vl.Unit", "     Vl.IPI", "Sub-Total"};
        for (int k = 0; k < 7; ++k) i.emCampo(27 + k, 200, QString::fromUtf8(titulos[k]));
        for (double y = 400; !rs.eof(); rs.moveNext(), y += 200) {
            const double q = rs.campo(1).toDouble(), unitario = rs.campo(4).toDouble();
            i.emCampo(27, y, rs.campo(0).toString());
            i.emCampo(28, y, quantidadeColuna(q));
            i.emCampo(29, y, rs.campo(2).toString().toUpper());
            i.emCampo(30, y, rs.campo(3).toString());
            i.emCampo(31, y, valorColuna(unitario));
            i.emCampo(32, y, valorColuna(rs.campo(5).toDouble()));
            i.emCampo(33, y, valorColuna(gfArredondar(unitario * q, 2)));
        }
    }
    rs.fechar();
    rs = goConexao->consultar(QStringLiteral(
                                  "SELECT s.Codigo, l.Quantidade, s.Descricao, l.ValorUnitario, l.ValorTotal FROM "
                                  "PreviaTransacaoServico l INNER JOIN Servico s ON s.ServicoID = l.ServicoID WHERE "
                                  "l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoServicoID"),
                              id);
    if (!rs.eof()) {
        i.msPegarCoordenadasPedido(34, 0);
        i.imprimir(QStringLiteral("Serviços Prestados"));
        const std::pair<long, const char*> titulos[] = {{34, "Referencia"},
                                                        {35, "Qtde."},
                                                        {44, "Descrição"},
                                                        {36, "Vl.Unit"},
                                                        {37, "Sub-Total"}};
        for (const auto& [campo, titulo] : titulos) i.emCampo(campo, 200, QString::fromUtf8(titulo));
        for (double y = 400; !rs.eof(); rs.moveNext(), y += 200) {
            i.emCampo(34, y, rs.campo(0).toString());
            i.emCampo(35, y, quantidadeColuna(rs.campo(1).toDouble()));
            i.emCampo(44, y, rs.campo(2).toString());
            i.emCampo(36, y, valorColuna(rs.campo(3).toDouble()));
            i.emCampo(37, y, valorColuna(rs.campo(4).toDouble()));
        }
    }
    return textos;
}

} // namespace pedidos

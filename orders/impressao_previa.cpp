#include "orders/impressao_previa.h"

#include "calc/consultas.h"
#include "common/cabecalho_empresa.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/moldura_relatorio.h"
#include "common/opcoes.h"
#include "contracts/servicos.h"
#include "orders/ordem_servico.h"
#include "platform/db/conexao.h"
#include "platform/report/erro.h"
#include "platform/report/saidas.h"
#include "platform/report/imagem.h"

#include <QFileInfo>
#include <QImage>

namespace pedidos {

namespace {

const QStringList kColunasImpressao{QStringLiteral("GrupoTransacao"),       QStringLiteral("TituloReferencia"),
                                    QStringLiteral("TituloQuantidade"),     QStringLiteral("TituloUnidade"),
                                    QStringLiteral("TituloDescricao"),      QStringLiteral("TituloValorUnitario"),
                                    QStringLiteral("TituloValorSubTotal"),  QStringLiteral("TituloPercentualIPI"),
                                    QStringLiteral("TextoReferencia"),      QStringLiteral("TextoQuantidade"),
                                    QStringLiteral("TextoUnidade"),         QStringLiteral("TextoDescricao"),
                                    QStringLiteral("TextoDescricaoLonga"),  QStringLiteral("TextoValorUnitario"),
                                    QStringLiteral("TextoValorSubTotal"),   QStringLiteral("TextoPercentualIPI"),
                                    QStringLiteral("TextoTipoPagamento"),   QStringLiteral("TextoCondicaoPagamento"),
                                    QStringLiteral("TituloOrdemParcela"),   QStringLiteral("TituloDataVencimento"),
                                    QStringLiteral("TituloValorPagamento"), QStringLiteral("TextoOrdemParcela"),
                                    QStringLiteral("TextoDataVencimento"),  QStringLiteral("TextoValorPagamento")};

using LinhaImpressao = QMap<QString, QString>;

QString valorImpressao(double v) { return gfFormatarValor(v); }
QString dataImpressao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

LinhaImpressao titulos(bool pbIPI)
{
    LinhaImpressao l{{QStringLiteral("TituloReferencia"), QStringLiteral("Referência")},
                     {QStringLiteral("TituloQuantidade"), QStringLiteral("Qtde")},
                     {QStringLiteral("TituloUnidade"), QStringLiteral("Unidade")},
                     {QStringLiteral("TituloDescricao"), QStringLiteral("Descrição")},
                     {QStringLiteral("TituloValorUnitario"), QStringLiteral("Val Unit")},
                     {QStringLiteral("TituloValorSubTotal"), QStringLiteral("Val Sub-Total")}};
    if (pbIPI) l[QStringLiteral("TituloPercentualIPI")] = QStringLiteral("% IPI");
    return l;
}

struct TextosPrevia {
    QString tipoLancamento, condicao, centroCusto, vendedor;
    double servicos = 0, irrf = 0, pis = 0, inss = 0;
};

TextosPrevia lerTextosPrevia(long plPreviaId)
{
    TextosPrevia t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT tl.Descricao, cp.Descricao, cc.Codigo, v.Nome, a.ValorTotalServicos, "
                       "a.ValorTotalIRRFRetido, a.ValorTotalPisRetido, a.ValorTotalINSSRetido FROM (((PreviaTransacao "
                       "a LEFT JOIN TipoLancamento tl ON tl.TipoLancamentoID = a.TipoLancamentoID) LEFT JOIN "
                       "CondicaoPagamento cp ON cp.CondicaoPagamentoID = a.CondicaoPagamentoID) LEFT JOIN CentroCusto "
                       "cc ON cc.CentroCustoID = a.CentroCustoID) LEFT JOIN Pessoa v ON v.PessoaID = a.VendedorID "
                       "WHERE a.PreviaTransacaoID = ?"),
        {qlonglong(plPreviaId)});
    if (rs.eof()) return t;
    t.tipoLancamento = rs.campo(0).toString();
    t.condicao = rs.campo(1).toString();
    t.centroCusto = rs.campo(2).toString();
    t.vendedor = rs.campo(3).toString();
    t.servicos = rs.campo(4).toDouble();
    t.irrf = rs.campo(5).toDouble();
    t.pis = rs.campo(6).toDouble();
    t.inss = rs.campo(7).toDouble();
    return t;
}

void rotulosCliente(const Previa& p, QMap<QString, QString>& r)
{
    const ClientePrevia& c = p.cliente;
    r[QStringLiteral("lblCliente")] = c.codigo.trimmed().isEmpty() ? c.nome : c.codigo + QStringLiteral(" - ") + c.nome;
    r[QStringLiteral("lblEmailCliente")] = c.email;
    r[QStringLiteral("lblCNPJCliente")] =
        QStringLiteral("CNPJ/CPF: ") + gfFormatarCpfCnpj(gfExtrairNumeros(c.cpfCnpj), c.tipoPessoa);
    const transacoes::EnderecoDocumento& e = p.cabecalho().endereco;
    QString endereco = e.logradouro;
    if (!e.numero.trimmed().isEmpty()) endereco += QStringLiteral(", ") + e.numero;
    if (!e.complemento.trimmed().isEmpty()) endereco += QStringLiteral(" - ") + e.complemento;
    r[QStringLiteral("lblEnderecoCliente")] = endereco;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT b.Descricao, c.Descricao, s.UF, pa.Descricao FROM ((Bairro b LEFT JOIN Cidade c ON "
                       "c.CidadeID = b.CidadeID) LEFT JOIN Estado s ON s.EstadoID = c.EstadoID) LEFT JOIN Pais pa ON "
                       "pa.PaisID = s.PaisID WHERE b.BairroID = ?"),
        {qlonglong(e.bairroId)});
    QString cidade;
    if (!rs.eof())
        cidade = rs.campo(0).toString() + QStringLiteral(" - ") + rs.campo(1).toString() + QStringLiteral(" - ")
                 + rs.campo(2).toString() + QStringLiteral(" - ") + rs.campo(3).toString();
    if (!e.cep.trimmed().isEmpty()) cidade += QStringLiteral(" - CEP: ") + gfFormatarCep(e.cep);
    r[QStringLiteral("lblCidadeCliente")] = cidade;
    r[QStringLiteral("lblFoneCliente")] = e.ddd.isEmpty() && e.telefone.isEmpty()
                                              ? QString()
                                              : QStringLiteral("Fones: (") + e.ddd + QStringLiteral(") ") + e.telefone;
}

QString textoOuPontoVazio(const QString& psTexto)
{
    const QString t = psTexto.trimmed();
    return t == QLatin1String(".") ? QString() : t;
}

QString momentoOS(const DataHoraOS& m)
{
    if (!m.data.isValid()) return QString();
    const QString hora = m.hora.trimmed();
    return dataImpressao(m.data) + (hora.isEmpty() ? QString() : QStringLiteral(" ") + hora);
}

QString descricaoPorId(const char* psSql, long plId)
{
    if (plId <= 0) return QString();
    return calc::primeiroValor(QLatin1String(psSql), {qlonglong(plId)}).toString();
}

// The service order's own block: the object brought in, the four moments, reason and solution, the
// first row of the warranty terms and the three signature names.
void rotulosOrdemServico(const Previa& p, const QString& psEmpresa, QMap<QString, QString>& r)
{
    const DadosOrdemServico& o = p.os;
    r[QStringLiteral("lblObjeto")] =
        QStringLiteral("Tipo de Objeto: ")
        + descricaoPorId("SELECT Descricao FROM TipoObjeto WHERE TipoObjetoID = ?", o.tipoObjetoId);
    r[QStringLiteral("lblMarca")] =
        QStringLiteral("Marca: ") + descricaoPorId("SELECT Descricao FROM Marca WHERE MarcaID = ?", o.marcaId);
    r[QStringLiteral("lblIdentificacao")] = QStringLiteral("Identificação: ") + o.identificacao;
    const QString unidade = marcadorDoObjeto(o.tipoObjetoId);
    r[QStringLiteral("lblMarcador")] =
        unidade.isEmpty() ? QString() : rotuloMarcador(unidade) + QStringLiteral(": ") + o.marcadorAtual;
    r[QStringLiteral("lblDataChamado")] = QStringLiteral("Chamado: ") + momentoOS(o.chamado);
    r[QStringLiteral("lblDataAgendamento")] = QStringLiteral("Visita: ") + momentoOS(o.agendamento);
    r[QStringLiteral("lblDataAnalise")] = QStringLiteral("Análise: ") + momentoOS(o.analise);
    r[QStringLiteral("lblDataConclusao")] = QStringLiteral("Conclusão: ") + momentoOS(o.conclusao);
    r[QStringLiteral("lblMotivo")] = textoOuPontoVazio(o.defeitos);
    r[QStringLiteral("lblSolucao")] = textoOuPontoVazio(o.parecer);
    const QStringList termos = contratos::lerTermosGarantia();
    for (int k = 0; k < contratos::kTermosGarantia; ++k) r[QStringLiteral("lblTermo%1").arg(k + 1)] = termos.value(k);
    r[QStringLiteral("lblAssinaturaEmpresa")] = psEmpresa;
    r[QStringLiteral("lblAssinaturaTecnico")] =
        descricaoPorId("SELECT Nome FROM Pessoa WHERE PessoaID = ?", o.tecnicoId);
    r[QStringLiteral("lblAssinaturaCliente")] = p.cliente.nome;
}

QString prefixoZelk(const ModoPrevia& m)
{
    if (m.proposta()) return QStringLiteral("Proposta processado por: ");
    if (m.pedido()) return QStringLiteral("Pedido processado por: ");
    return QStringLiteral("Ordem de Serviço processada por: ");
}

// The service lines, then the product lines, then the payment block, in print order.
QList<LinhaImpressao> linhasPrevia(const Previa& p, TipoImpressao pTipo, const TextosPrevia& t)
{
    QList<LinhaImpressao> linhas;
    const QVariantList id{qlonglong(p.id())};
    if (pTipo == TipoImpressao::Detalhada) {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT s.Codigo, l.Quantidade, u.Simbologia, s.Descricao, l.ValorUnitario, l.ValorTotal "
                           "FROM (PreviaTransacaoServico l INNER JOIN Servico s ON s.ServicoID = l.ServicoID) LEFT "
                           "JOIN UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID WHERE l.PreviaTransacaoID "
                           "= ? ORDER BY l.PreviaTransacaoServicoID"),
            id);
        if (!rs.eof()) {
            linhas << LinhaImpressao{{QStringLiteral("GrupoTransacao"), QStringLiteral("Serviços")}} << titulos(false);
            for (; !rs.eof(); rs.moveNext()) {
                const QString descricao = rs.campo(3).toString();
                linhas << LinhaImpressao{
                    {QStringLiteral("TextoReferencia"), rs.campo(0).toString()},
                    // Written with two decimals: an hour's service reads 1,30 for 1 h 30 min.
                    {QStringLiteral("TextoQuantidade"), gfFormatarNumeroBrasil(rs.campo(1).toDouble(), 2)},
                    {QStringLiteral("TextoUnidade"), rs.campo(2).toString()},
                    {QStringLiteral("TextoDescricao"), descricao},
                    {QStringLiteral("TextoDescricaoLonga"), descricao},
                    {QStringLiteral("TextoValorUnitario"), valorImpressao(rs.campo(4).toDouble())},
                    {QStringLiteral("TextoValorSubTotal"), valorImpressao(rs.campo(5).toDouble())},
                };
            }
        }
        rs.fechar();
        const bool longa = gfPegarDescricaoLongaOrcamentoPedido();
        rs = goConexao->consultar(
            QStringLiteral("SELECT pr.Codigo, l.Quantidade, u.Simbologia, pr.Descricao, pr.DescricaoLonga, "
                           "l.ValorUnitario, l.ValorAliquotaIPI FROM (PreviaTransacaoProduto l INNER JOIN Produto pr "
                           "ON pr.ProdutoID = l.ProdutoID) LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = "
                           "pr.UnidadeMedidaID WHERE l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoProdutoID"),
            id);
        if (!rs.eof()) {
            linhas << LinhaImpressao{} << LinhaImpressao{{QStringLiteral("GrupoTransacao"), QStringLiteral("Produtos")}}
                   << titulos(true);
            for (; !rs.eof(); rs.moveNext()) {
                const double unitario = rs.campo(5).toDouble(), quantidade = rs.campo(1).toDouble();
                const QString descricao = rs.campo(3).toString();
                linhas << LinhaImpressao{
                    {QStringLiteral("TextoReferencia"), rs.campo(0).toString()},
                    {QStringLiteral("TextoQuantidade"), gfFormatarQuantidade(quantidade)},
                    {QStringLiteral("TextoUnidade"), rs.campo(2).toString()},
                    {QStringLiteral("TextoDescricao"), descricao},
                    {QStringLiteral("TextoDescricaoLonga"),
                     longa ? gfFormatarMemoTexto(rs.campo(4)).trimmed() : descricao},
                    {QStringLiteral("TextoValorUnitario"), gfFormatarNumeroBrasil(unitario, 5)},
                    {QStringLiteral("TextoValorSubTotal"), valorImpressao(gfArredondar(unitario * quantidade, 2))},
                    {QStringLiteral("TextoPercentualIPI"), valorImpressao(rs.campo(6).toDouble())},
                };
                if (longa) linhas << LinhaImpressao{};
            }
        }
    }
    if (p.modo.compra()) {
        linhas << LinhaImpressao{}
               << LinhaImpressao{{QStringLiteral("GrupoTransacao"), QStringLiteral("Pagamentos")},
                                 {QStringLiteral("TextoTipoPagamento"),
                                  QStringLiteral("Forma Pagto: ") + t.tipoLancamento},
                                 {QStringLiteral("TextoCondicaoPagamento"), p.condicaoTexto}};
    } else if (!p.parcelas.isEmpty()) {
        linhas << LinhaImpressao{}
               << LinhaImpressao{{QStringLiteral("GrupoTransacao"), QStringLiteral("Pagamentos")},
                                 {QStringLiteral("TextoTipoPagamento"),
                                  QStringLiteral("Forma Pagto: ") + t.tipoLancamento},
                                 {QStringLiteral("TextoCondicaoPagamento"),
                                  QStringLiteral("Condição Pagamento: ") + t.condicao}}
               << LinhaImpressao{{QStringLiteral("TituloOrdemParcela"), QStringLiteral("Parcela")},
                                 {QStringLiteral("TituloDataVencimento"), QStringLiteral("Vencimento")},
                                 {QStringLiteral("TituloValorPagamento"), QStringLiteral("Valor")}};
        int ordem = 0;
        for (const transacoes::ParcelaVenda& parcela : p.parcelas)
            linhas << LinhaImpressao{{QStringLiteral("TextoOrdemParcela"),
                                      QStringLiteral("%1").arg(++ordem, 3, 10, QLatin1Char('0'))},
                                     {QStringLiteral("TextoDataVencimento"), dataImpressao(parcela.vencimento)},
                                     {QStringLiteral("TextoValorPagamento"), valorImpressao(parcela.valor)}};
    }
    return linhas;
}

} // namespace

QString cabecalhoNumeroPrevia(const ModoPrevia& m, long plNumero)
{
    const QString numero = QStringLiteral("%1").arg(plNumero, 6, 10, QLatin1Char('0'));
    if (m.ordemServico()) return QStringLiteral("Ordem de Serviço: ") + numero;
    QString texto = m.proposta() ? QStringLiteral("Proposta de ") : QStringLiteral("Pedido de ");
    if (m.compra())
        texto += QStringLiteral(" Compras: ");
    else if (m.conteudo == QLatin1String("VS"))
        texto += QStringLiteral(" Vendas e Serviços: ");
    else if (m.conteudo == QLatin1String("S"))
        texto += QStringLiteral(" Prestação de Serviços: ");
    else
        texto += QStringLiteral(" Vendas: ");
    return texto + numero;
}

ImpressaoPrevia montarImpressaoPrevia(const Previa& p, TipoImpressao pTipo, qint16 piPermissao)
{
    ImpressaoPrevia r;
    const ModoPrevia& m = p.modo;
    r.relatorio = m.proposta()                        ? QStringLiteral("rptOrcam")
                  : m.pedido()                        ? QStringLiteral("rptPedido")
                  : pTipo == TipoImpressao::Detalhada ? QStringLiteral("rptOS")
                                                      : QStringLiteral("rptOSResumida");
    const QString logo = gfPegarCaminhoLogotipo();
    if (!logo.isEmpty() && QFileInfo::exists(logo)) r.logotipo = logo;
    QMap<QString, QString>& l = r.rotulos;
    const comum::CabecalhoEmpresa e = comum::lerCabecalhoEmpresa(calc::unidadeAtual());
    l[QStringLiteral("lblRazao")] = e.razao;
    l[QStringLiteral("lblFantasia")] = r.logotipo.isEmpty() ? e.fantasia : QString();
    l[QStringLiteral("lblCnpj")] = e.cnpj;
    l[QStringLiteral("lblIe")] = QStringLiteral("Inscr. Estad.: ") + e.ieRg;
    l[QStringLiteral("lblEmail")] = e.email;
    l[QStringLiteral("lblSite")] = e.site;
    l[QStringLiteral("lblEndereco")] = e.endereco;
    l[QStringLiteral("lblBairro")] = e.bairro;
    l[QStringLiteral("lblFones")] = e.fones;
    l[QStringLiteral("lblZelk")] = prefixoZelk(m) + gfTextoRodapeRelatorio();
    l[QStringLiteral("lblNumeroOrcamento")] = cabecalhoNumeroPrevia(m, p.numero);
    rotulosCliente(p, l);
    if (m.compra()) l[QStringLiteral("fraCliente")] = QStringLiteral(" Fornecedor ");
    const TextosPrevia t = lerTextosPrevia(p.id());
    const transacoes::TotaisVenda& tot = p.cabecalho().totais;
    l[QStringLiteral("lblVendedor")] = QStringLiteral("Vendedor: ") + t.vendedor;
    l[QStringLiteral("lblDataPrevia")] = QStringLiteral("Data de Inclusão: ") + dataImpressao(p.cabecalho().data);
    l[QStringLiteral("lblPrazoEntrega")] = QStringLiteral("Prazo de Entrega: ") + p.prazoEntrega;
    l[QStringLiteral("lblTotalItem")] = QStringLiteral("Total dos Itens: ") + valorImpressao(tot.produtos);
    l[QStringLiteral("lblTotalServico")] = QStringLiteral("Total dos Serviços: ") + valorImpressao(t.servicos);
    l[QStringLiteral("lblICMSSubst")] = QStringLiteral("Total do ICMS-ST: ") + valorImpressao(tot.icmsST);
    l[QStringLiteral("lblTotalGeral")] = QStringLiteral("Total Geral: ") + valorImpressao(tot.total);
    if (!m.ordemServico()) {
        l[QStringLiteral("lblIPI")] = QStringLiteral("IPI: ") + valorImpressao(tot.ipi);
        l[QStringLiteral("lblICMS")] = QStringLiteral("ICMS: ") + valorImpressao(tot.icms);
        l[QStringLiteral("lblIRRF")] = QStringLiteral("IRRF: ") + valorImpressao(t.irrf);
        l[QStringLiteral("lblISSRetido")] = QStringLiteral("ISS Retido: ") + valorImpressao(tot.issRetido);
        l[QStringLiteral("lblPis")] = QStringLiteral("Pis, Cofins e CSSL: ") + valorImpressao(t.pis);
        l[QStringLiteral("lblInss")] = QStringLiteral("INSS Retido: ") + valorImpressao(t.inss);
    }
    if (m.pedido()) l[QStringLiteral("lblCentroCusto")] = QStringLiteral("Centro de Custo: ") + t.centroCusto;
    l[QStringLiteral("lblObservacao")] = textoOuPontoVazio(p.observacao);
    if (m.ordemServico()) rotulosOrdemServico(p, e.razao, l);
    if (r.relatorio == QLatin1String("rptOSResumida")) {
        l[QStringLiteral("panTotalProdutos")] = valorImpressao(tot.produtos);
        l[QStringLiteral("panTotalServicos")] = valorImpressao(t.servicos);
        l[QStringLiteral("panOrdemRodape")] = l[QStringLiteral("lblNumeroOrcamento")];
    }

    const QList<LinhaImpressao> linhas = linhasPrevia(p, pTipo, t);
    const comum::Resultado trabalho = comum::executarEDesfazer([&]() -> comum::Resultado {
        int passo = gfExecutarSQL(QStringLiteral("DELETE FROM RelatorioOrcamento WHERE NumeroHD = ?"), piPermissao,
                                  false, {gsNumeroHD});
        const QString sql = QStringLiteral("INSERT INTO RelatorioOrcamento (NumeroHD, Sequencia, %1) VALUES (?, ?%2)")
                                .arg(kColunasImpressao.join(QStringLiteral(", ")),
                                     QStringLiteral(", ?").repeated(kColunasImpressao.size()));
        int sequencia = 0;
        for (const LinhaImpressao& linha : linhas) {
            if (passo != kSqlExecutado) break;
            QVariantList valores{gsNumeroHD, ++sequencia};
            for (const QString& c : kColunasImpressao) valores << (linha.contains(c) ? QVariant(linha[c]) : QVariant());
            passo = gfExecutarSQL(sql, piPermissao, false, valores);
        }
        r.ok = passo == kSqlExecutado;
        if (r.ok) {
            db::Recordset rs =
                goConexao->consultar(QStringLiteral(
                                         "SELECT %1 FROM RelatorioOrcamento WHERE NumeroHD = ? ORDER BY Sequencia")
                                         .arg(kColunasImpressao.join(QStringLiteral(", "))),
                                     {gsNumeroHD});
            r.linhas = report::Dados::doRecordset(rs);
        }
        return r.ok ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
    r.ok = trabalho.ok; // a statement that threw answers no rows
    return r;
}

std::unique_ptr<report::Relatorio> criarRelatorioPrevia(const ImpressaoPrevia& i, const QString& psTitulo)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = i.relatorio;
    r->margens = QMarginsF(851, 851, 851, 851);
    const double largura = r->larguraUtil();
    const double meia = largura / 2;
    report::Secao& topo = r->cabecalhoRelatorio();
    auto rotulo = [&](report::Secao& s, const char* nome, const QRectF& caixa) -> report::Controle& {
        return s.rotulo(QLatin1String(nome), caixa, i.rotulos.value(QLatin1String(nome)));
    };
    if (!i.logotipo.isEmpty())
        topo.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1800, 900), report::carregarImagem(i.logotipo));
    const double x = i.logotipo.isEmpty() ? 0 : 1900;
    rotulo(topo, "lblRazao", QRectF(x, 0, largura - x - 3200, 260)).comNegrito();
    rotulo(topo, "lblNumeroOrcamento", QRectF(largura - 3200, 0, 3200, 260))
        .comNegrito()
        .alinhado(report::Alinhamento::Direita);
    rotulo(topo, "lblFantasia", QRectF(x, 260, largura - x, 220));
    rotulo(topo, "lblEndereco", QRectF(x, 480, largura - x, 220));
    rotulo(topo, "lblBairro", QRectF(x, 700, largura - x, 220));
    rotulo(topo, "lblFones", QRectF(x, 920, meia - x, 220));
    rotulo(topo, "lblEmail", QRectF(meia, 920, meia, 220));
    rotulo(topo, "lblCnpj", QRectF(x, 1140, meia - x, 220));
    rotulo(topo, "lblIe", QRectF(meia, 1140, meia, 220));
    rotulo(topo, "lblSite", QRectF(x, 1360, largura - x, 220));
    topo.rotulo(QStringLiteral("fraCliente"), QRectF(0, 1640, 2000, 220),
                i.rotulos.value(QStringLiteral("fraCliente"), QStringLiteral(" Cliente ")))
        .comNegrito();
    rotulo(topo, "lblCliente", QRectF(0, 1860, largura, 220));
    rotulo(topo, "lblCNPJCliente", QRectF(0, 2080, meia, 220));
    rotulo(topo, "lblEmailCliente", QRectF(meia, 2080, meia, 220));
    rotulo(topo, "lblEnderecoCliente", QRectF(0, 2300, largura, 220));
    rotulo(topo, "lblCidadeCliente", QRectF(0, 2520, largura, 220));
    rotulo(topo, "lblFoneCliente", QRectF(0, 2740, meia, 220));
    rotulo(topo, "lblVendedor", QRectF(0, 2960, meia, 220));
    rotulo(topo, "lblDataPrevia", QRectF(meia, 2960, meia, 220));
    rotulo(topo, "lblPrazoEntrega", QRectF(0, 3180, meia, 220));
    rotulo(topo, "lblCentroCusto", QRectF(meia, 3180, meia, 220));
    topo.rotulo(QStringLiteral("lblValores"), QRectF(0, 3460, meia, 220), QStringLiteral(" Valores")).comNegrito();
    rotulo(topo, "lblTotalItem", QRectF(0, 3680, meia, 220));
    rotulo(topo, "lblTotalServico", QRectF(0, 3900, meia, 220));
    rotulo(topo, "lblICMSSubst", QRectF(0, 4120, meia, 220));
    rotulo(topo, "lblTotalGeral", QRectF(0, 4340, meia, 220)).comNegrito();
    double fundo = 4600;
    if (i.rotulos.contains(QStringLiteral("lblIPI"))) {
        topo.rotulo(QStringLiteral("lblProjecao"), QRectF(meia, 3460, meia, 220),
                    QStringLiteral(" Projeção de Impostos"))
            .comNegrito();
        const char* impostos[] = {"lblIPI", "lblICMS", "lblIRRF", "lblISSRetido", "lblPis", "lblInss"};
        for (int k = 0; k < 6; ++k)
            rotulo(topo, impostos[k], QRectF(meia + (k % 2) * meia / 2, 3680 + (k / 2) * 220, meia / 2, 220));
    }
    if (i.rotulos.contains(QStringLiteral("panTotalProdutos"))) {
        topo.rotulo(QStringLiteral("lblDesdobramento"), QRectF(meia, 3460, meia, 220),
                    QStringLiteral("Desdobramento da Ordem de Serviços"))
            .comNegrito();
        topo.rotulo(QStringLiteral("lblPecas"), QRectF(meia, 3680, meia / 2, 220), QStringLiteral("Peças e Materiais"));
        rotulo(topo, "panTotalProdutos", QRectF(meia + meia / 2, 3680, meia / 2, 220))
            .alinhado(report::Alinhamento::Direita);
        topo.rotulo(QStringLiteral("lblMaoObra"), QRectF(meia, 3900, meia / 2, 220), QStringLiteral("Mão de Obra"));
        rotulo(topo, "panTotalServicos", QRectF(meia + meia / 2, 3900, meia / 2, 220))
            .alinhado(report::Alinhamento::Direita);
    }
    const bool os = i.rotulos.contains(QStringLiteral("lblObjeto"));
    if (os) {
        // The service order's general data, then its observation, reason and solution.
        topo.rotulo(QStringLiteral("lblDadosGerais"), QRectF(0, fundo, largura, 220), QStringLiteral("Dados Gerais"))
            .comNegrito();
        const char* gerais[] = {"lblObjeto",      "lblMarca",           "lblIdentificacao", "lblMarcador",
                                "lblDataChamado", "lblDataAgendamento", "lblDataAnalise",   "lblDataConclusao"};
        for (int k = 0; k < 8; ++k)
            rotulo(topo, gerais[k], QRectF((k % 2) * meia, fundo + 220 + (k / 2) * 220, meia, 220));
        fundo += 220 + 4 * 220 + 60;
        const char* memos[][2] = {{"lblObservacao", " Observação"},
                                  {"lblMotivo", "Motivo do Serviço"},
                                  {"lblSolucao", "Solução Adotada"}};
        for (const auto& [nome, titulo] : memos) {
            topo.rotulo(QStringLiteral("%1Titulo").arg(QLatin1String(nome)), QRectF(0, fundo, largura, 220),
                        QString::fromUtf8(titulo))
                .comNegrito();
            topo.memo(QLatin1String(nome), QRectF(0, fundo + 220, largura, 440)).crescendo().texto =
                i.rotulos.value(QLatin1String(nome));
            fundo += 220 + 440 + 60;
        }
    }
    topo.altura = fundo;

    report::Secao& d = r->detalhe();
    d.altura = 240;
    const double colunas[] = {0, 1500, 2300, 3100, largura - 3900, largura - 2600, largura - 1100};
    auto campo = [&](const char* coluna, int k, double larguraCampo) {
        d.campo(QLatin1String(coluna), QRectF(colunas[k], 0, larguraCampo, 220), QLatin1String(coluna));
    };
    campo("GrupoTransacao", 0, largura);
    campo("TituloReferencia", 0, 1400);
    campo("TituloQuantidade", 1, 700);
    campo("TituloUnidade", 2, 700);
    campo("TituloDescricao", 3, colunas[4] - colunas[3] - 100);
    campo("TituloValorUnitario", 4, 1200);
    campo("TituloValorSubTotal", 5, 1400);
    campo("TituloPercentualIPI", 6, 1100);
    campo("TextoReferencia", 0, 1400);
    campo("TextoQuantidade", 1, 700);
    campo("TextoUnidade", 2, 700);
    campo(i.relatorio.startsWith(QLatin1String("rptOS")) ? "TextoDescricao" : "TextoDescricaoLonga", 3,
          colunas[4] - colunas[3] - 100);
    campo("TextoValorUnitario", 4, 1200);
    campo("TextoValorSubTotal", 5, 1400);
    campo("TextoPercentualIPI", 6, 1100);
    campo("TextoTipoPagamento", 1, meia);
    campo("TextoCondicaoPagamento", 4, largura - colunas[4]);
    campo("TituloOrdemParcela", 0, 1400);
    campo("TituloDataVencimento", 1, 1500);
    campo("TituloValorPagamento", 3, 1500);
    campo("TextoOrdemParcela", 0, 1400);
    campo("TextoDataVencimento", 1, 1500);
    campo("TextoValorPagamento", 3, 1500);

    report::Secao& rodape = r->rodapePagina();
    rodape.altura = 300;
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(0, 40, largura - 2200, 220),
                  i.rotulos.value(QStringLiteral("lblZelk")));
    rodape
        .especial(QStringLiteral("lblPagina"), QRectF(largura - 2100, 40, 2100, 220), report::Especial::PaginaDeTotal,
                  QStringLiteral("Página: %p"))
        .alinhado(report::Alinhamento::Direita);
    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 700;
    if (os) {
        // Warranty terms, then the three signatures over their lines.
        const QString termos = QStringLiteral("Termos de Garantia");
        fim.rotulo(QStringLiteral("lblTituloTermos"), QRectF(0, 100, largura, 220), termos).comNegrito();
        for (int k = 1; k <= 10; ++k) {
            const QString nome = QStringLiteral("lblTermo%1").arg(k);
            fim.rotulo(nome, QRectF(0, 100 + k * 220, largura, 220), i.rotulos.value(nome));
        }
        fim.rotulo(QStringLiteral("lblTituloAutorizacoes"), QRectF(0, 2600, largura, 220),
                   QStringLiteral("Autorizações"))
            .comNegrito();
        const char* assinaturas[] = {"lblAssinaturaEmpresa", "lblAssinaturaTecnico", "lblAssinaturaCliente"};
        const double terco = largura / 3;
        for (int k = 0; k < 3; ++k) {
            fim.linha(QStringLiteral("linAssinatura%1").arg(k + 1), QPointF(k * terco + 100, 3300),
                      QPointF((k + 1) * terco - 100, 3300));
            rotulo(fim, assinaturas[k], QRectF(k * terco, 3340, terco, 220)).alinhado(report::Alinhamento::Centro);
        }
        if (i.rotulos.contains(QStringLiteral("panOrdemRodape")))
            rotulo(fim, "panOrdemRodape", QRectF(0, 3700, largura, 220));
        fim.altura = 4000;
    } else {
        fim.rotulo(QStringLiteral("lblTituloObservacao"), QRectF(0, 100, 3000, 220), QStringLiteral(" Observação"))
            .comNegrito();
        fim.memo(QStringLiteral("lblObservacao"), QRectF(0, 340, largura, 220)).crescendo().texto =
            i.rotulos.value(QStringLiteral("lblObservacao"));
        if (i.rotulos.contains(QStringLiteral("panOrdemRodape")))
            rotulo(fim, "panOrdemRodape", QRectF(0, 600, largura, 220));
    }
    (void)psTitulo;
    return r;
}

bool exportarPreviaHtml(const ImpressaoPrevia& i, const QString& psTitulo, const QString& psCaminho, QString& psErro)
{
    try {
        auto relatorio = criarRelatorioPrevia(i, psTitulo);
        report::salvarHtml(relatorio->gerar(i.linhas), psCaminho);
        return true;
    } catch (const std::exception& e) {
        psErro = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace pedidos

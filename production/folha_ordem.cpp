#include "production/folha_ordem.h"

#include "calc/consultas.h"
#include "common/cabecalho_empresa.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/opcoes.h"
#include "production/ordem_producao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/report/imagem.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace industrializacao {

namespace {

const QStringList kColunasOPS{QStringLiteral("PPCabecalho"),     QStringLiteral("PPReferencia"),
                              QStringLiteral("PPDescricao"),     QStringLiteral("PPQuantidade"),
                              QStringLiteral("PPValorUnitario"), QStringLiteral("PPValorTotal"),
                              QStringLiteral("PCCabecalho"),     QStringLiteral("PCReferencia"),
                              QStringLiteral("PCDescricao"),     QStringLiteral("PCPedido"),
                              QStringLiteral("PCNFEntrada"),     QStringLiteral("PCQuantidade"),
                              QStringLiteral("PVCabecalho"),     QStringLiteral("PVReferencia"),
                              QStringLiteral("PVDescricao"),     QStringLiteral("PVQuantidade"),
                              QStringLiteral("PVValorUnitario"), QStringLiteral("PVValorTotal")};

QString textoDaFolha(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
QString dataDaFolha(const db::Valor& v) { return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy"); }

// A row of one block: the columns that start with the block's prefix, in their order.
struct LinhaOPS {
    QString prefixo; // "PP", "PC" or "PV"
    QStringList valores;
};

} // namespace

FolhaOrdem montarFolhaOrdem(long plOrdemId, qint16 piPermissao)
{
    FolhaOrdem f;
    const QString logo = gfPegarCaminhoLogotipo();
    if (!logo.isEmpty() && QFileInfo(logo).isFile()) f.logotipo = logo;
    const comum::CabecalhoEmpresa e = comum::lerCabecalhoEmpresa(calc::unidadeAtual());
    f.razao = e.razao.toUpper();
    f.cnpj = e.cnpj;
    f.email = e.email;
    f.site = e.site;
    f.fantasia = f.logotipo.isEmpty() ? e.fantasia : QString();
    f.ie = QStringLiteral("Inscr. Estad.: ") + e.ieRg;
    f.endereco = e.endereco;
    f.bairro = e.bairro;
    f.fones = e.fones;
    f.numeroOrdem = QStringLiteral("OPS nº ") + QString::number(plOrdemId).rightJustified(10, QLatin1Char('0'));
    f.zelk = QStringLiteral("Ordem de Produção/Serviços processado por: ") + gfTextoRodapeRelatorio();

    db::Recordset o = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, p.Nome, p.CpfCnpj, p.TipoPessoaID, p.IeRg, p.Email, p.NomeContato, "
                       "c.Descricao, o.DataEmissao, o.DataProducaoPrevista, o.DataProducaoTermino, o.NumeroPedido, "
                       "o.TotalServico, o.TotalProduto, o.TotalOS, o.OutrasOBS, o.ClienteID FROM (TerOrdemProducao o "
                       "LEFT JOIN Pessoa p ON p.PessoaID = o.ClienteID) LEFT JOIN CentroCusto c ON c.CentroCustoID = "
                       "o.CentroCustoID WHERE o.TerOrdemProducaoID = ?"),
        {qlonglong(plOrdemId)});
    if (!o.eof()) {
        const QString nome = textoDaFolha(o.campo(1)).toUpper();
        f.cliente = o.campo(0).isNull() || o.campo(0).toLongLong() == 0
                        ? nome
                        : QString::number(o.campo(0).toLongLong()).rightJustified(5, QLatin1Char('0'))
                              + QStringLiteral(" - ") + nome;
        f.clienteCnpj =
            gfFormatarCpfCnpj(gfExtrairNumeros(textoDaFolha(o.campo(2))), int(o.campo(3).toLongLong()) == 1 ? 1 : 2);
        f.clienteIe = textoDaFolha(o.campo(4));
        f.emailCliente = textoDaFolha(o.campo(5));
        f.clienteContato = QStringLiteral("Contato: ") + textoDaFolha(o.campo(6));
        f.centroCusto = textoDaFolha(o.campo(7));
        f.dataEmissao = QStringLiteral("Data Emissão: ") + dataDaFolha(o.campo(8));
        f.dataPrevia = QStringLiteral("Data Inicio previsto: ") + dataDaFolha(o.campo(9));
        f.dataPrevistaTermino = QStringLiteral("Data Final previsto: ") + dataDaFolha(o.campo(10));
        f.pedido = QStringLiteral("Pedido: ") + textoDaFolha(o.campo(11));
        f.totalServicos = gfFormatarValor(o.campo(12).toDouble());
        f.totalVendas = gfFormatarValor(o.campo(13).toDouble());
        f.totalOps = gfFormatarValor(o.campo(14).toDouble());
        f.outras = gfFormatarMemoTexto(o.campo(15));
        const comum::CabecalhoEmpresa c = comum::lerCabecalhoEmpresa(long(o.campo(16).toLongLong()));
        f.enderecoCliente = c.endereco;
        f.cidadeCliente = c.bairro;
        f.foneCliente = c.fones;
    }
    o.fechar();

    QList<LinhaOPS> linhas;
    const auto bloco = [&](const QString& prefixo, const QString& titulo, const QStringList& legendas) {
        linhas << LinhaOPS{prefixo == QLatin1String("PC") || prefixo == QLatin1String("PP") ? QStringLiteral("PC")
                                                                                            : prefixo,
                           {QString()}};
        linhas << LinhaOPS{prefixo, {titulo}};
        linhas << LinhaOPS{prefixo, QStringList{QString()} + legendas};
    };
    bloco(QStringLiteral("PP"), QStringLiteral("Produtos a Produzir"),
          {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
           QStringLiteral("Valor Unitário"), QStringLiteral("Valor Total")});
    const QList<ProdutoProduzir> produtos = produtosProduzir(plOrdemId);
    const auto descricaoDaFolha = [](const QString& d, const QString& g) {
        return g.isEmpty() ? d : d + QLatin1Char('/') + g;
    };
    for (const ProdutoProduzir& p : produtos)
        linhas << LinhaOPS{QStringLiteral("PP"),
                           {QString(), referenciaComGrade(p.codigo, p.gradeCodigo),
                            descricaoDaFolha(p.descricao, p.gradeDescricao), gfFormatarQuantidade(p.quantidade),
                            gfFormatarValor(p.valorUnitario), gfFormatarValor(p.valorTotal)}};
    bloco(QStringLiteral("PC"), QStringLiteral("Produtos Enviados pelo Cliente/Contratante"),
          {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Nº Pedido"),
           QStringLiteral("NF Entrada"), QStringLiteral("Quantidade")});
    for (const ProdutoProduzir& p : produtos)
        for (const Alocacao& a : alocacoes(p.id))
            linhas << LinhaOPS{QStringLiteral("PC"),
                               {QString(), referenciaComGrade(a.codigo, a.gradeCodigo),
                                descricaoDaFolha(a.descricao, a.gradeDescricao), a.pedido, a.notaFiscal,
                                gfFormatarQuantidade(a.quantidade)}};
    bloco(QStringLiteral("PV"), QStringLiteral("Produtos Próprios/Vendidos a Utilizar"),
          {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
           QStringLiteral("Valor Unitário"), QStringLiteral("Valor Total")});
    for (const ProdutoProduzir& p : produtos)
        for (const MaterialProprio& m : materiaisProprios(p.id))
            linhas << LinhaOPS{QStringLiteral("PV"),
                               {QString(), referenciaComGrade(m.codigo, m.gradeCodigo),
                                descricaoDaFolha(m.descricao, m.gradeDescricao), gfFormatarQuantidade(m.quantidade),
                                gfFormatarValor(m.valorUnitario), gfFormatarValor(m.valorTotal)}};

    QStringList ordem{QStringLiteral("RelatorioOPSID")};
    f.resultado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        ConstrucaoTrabalho t(QStringLiteral("RelatorioOPS"), piPermissao);
        int r = t.limpar();
        for (const LinhaOPS& l : linhas) {
            if (r != kSqlExecutado) break;
            QStringList colunas{QStringLiteral("TerOrdemProducaoID")};
            QVariantList valores{qlonglong(plOrdemId)};
            const QStringList doBloco = kColunasOPS.filter(QRegularExpression(QStringLiteral("^") + l.prefixo));
            for (int i = 0; i < l.valores.size() && i < doBloco.size(); ++i) {
                colunas << doBloco[i];
                // Empty text goes in as Null, as the shared text literal writes it.
                valores << (l.valores[i].isEmpty() ? QVariant() : QVariant(l.valores[i]));
            }
            r = t.inserir(colunas, valores);
        }
        if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        f.linhas = t.ler(ordem);
        return comum::Resultado::falha({}); // the rows never stay
    });
    if (f.linhas.quantidadeColunas() > 0)
        f.resultado = comum::Resultado::sucesso();
    else if (f.resultado.mensagem.isEmpty())
        f.resultado.mensagem = comum::kErroGravacao;
    return f;
}

std::unique_ptr<report::Relatorio> criarRptOPS(const FolhaOrdem& f)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptOPS");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(567, 567, 567, 567);
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;

    report::Secao& topo = r->cabecalhoPagina();
    topo.altura = 3700;
    topo.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1800, 1300),
                f.logotipo.isEmpty() ? QImage() : report::carregarImagem(f.logotipo));
    const double x = 2000, lx = w - x - 2600;
    topo.rotulo(QStringLiteral("lblRazao"), QRectF(x, 0, lx, 280), f.razao).comNegrito().comTamanho(11);
    topo.rotulo(QStringLiteral("lblFantasia"), QRectF(0, 500, 1900, 240), f.fantasia).comNegrito();
    topo.rotulo(QStringLiteral("lblEndereco"), QRectF(x, 300, lx, 220), f.endereco);
    topo.rotulo(QStringLiteral("lblBairro"), QRectF(x, 520, lx, 220), f.bairro);
    topo.rotulo(QStringLiteral("lblCnpj"), QRectF(x, 740, lx / 2, 220), f.cnpj);
    topo.rotulo(QStringLiteral("lblIe"), QRectF(x + lx / 2, 740, lx / 2, 220), f.ie);
    topo.rotulo(QStringLiteral("lblFones"), QRectF(x, 960, lx, 220), f.fones);
    topo.rotulo(QStringLiteral("lblEmail"), QRectF(x, 1180, lx / 2, 220), f.email);
    topo.rotulo(QStringLiteral("lblSite"), QRectF(x + lx / 2, 1180, lx / 2, 220), f.site);
    topo.rotulo(QStringLiteral("lblTitulo"), QRectF(w - 2500, 0, 2500, 500),
                QStringLiteral("Ordem de Produção / Serviços"))
        .comNegrito()
        .alinhado(direita);
    topo.rotulo(QStringLiteral("lblNumeroOrdem"), QRectF(w - 2500, 520, 2500, 300), f.numeroOrdem)
        .comNegrito()
        .comTamanho(11)
        .alinhado(direita);
    topo.linha(QStringLiteral("linEmpresa"), QPointF(0, 1440), QPointF(w, 1440));
    topo.rotulo(QStringLiteral("lblFrameCliente"), QRectF(0, 1480, w, 240), QStringLiteral("Cliente / Contratante"))
        .comNegrito();
    const double meia = w / 2;
    topo.rotulo(QStringLiteral("lblCliente"), QRectF(0, 1740, meia, 220), f.cliente).comNegrito();
    topo.rotulo(QStringLiteral("lblClienteCNPJ"), QRectF(meia, 1740, meia / 2, 220), f.clienteCnpj);
    topo.rotulo(QStringLiteral("lbLClienteIE"), QRectF(meia + meia / 2, 1740, meia / 2, 220), f.clienteIe);
    topo.rotulo(QStringLiteral("lblEnderecoCliente"), QRectF(0, 1960, meia, 220), f.enderecoCliente);
    topo.rotulo(QStringLiteral("lblCidadeCliente"), QRectF(meia, 1960, meia, 220), f.cidadeCliente);
    topo.rotulo(QStringLiteral("lblFoneCliente"), QRectF(0, 2180, meia, 220), f.foneCliente);
    topo.rotulo(QStringLiteral("lblEmailCliente"), QRectF(meia, 2180, meia, 220), f.emailCliente);
    topo.rotulo(QStringLiteral("lblClienteContato"), QRectF(0, 2400, meia, 220), f.clienteContato);
    topo.rotulo(QStringLiteral("lblCentroCusto"), QRectF(meia, 2400, meia, 220), f.centroCusto);
    topo.rotulo(QStringLiteral("lblDataEmissao"), QRectF(0, 2700, meia / 2, 220), f.dataEmissao);
    topo.rotulo(QStringLiteral("lblDataPrevia"), QRectF(meia / 2, 2700, meia / 2, 220), f.dataPrevia);
    topo.rotulo(QStringLiteral("lblDataPrevistaTermino"), QRectF(meia, 2700, meia / 2, 220), f.dataPrevistaTermino);
    topo.rotulo(QStringLiteral("lblPedido"), QRectF(meia + meia / 2, 2700, meia / 2, 220), f.pedido);
    topo.linha(QStringLiteral("linCliente"), QPointF(0, 3000), QPointF(w, 3000));

    // The three kinds of row share the band: each fills only its own columns.
    report::Secao& d = r->detalhe();
    d.altura = 240;
    const double ref = 1700, qtd = 1300, val = 1400;
    const double desc = w - ref - 3 * qtd - 200;
    struct Coluna {
        const char* nome;
        double esquerda, largura;
        bool aDireita;
    };
    const double c3 = ref + desc, c4 = c3 + qtd, c5 = c4 + qtd;
    const Coluna colunas[] = {{"PPCabecalho", 0, w, false},       {"PCCabecalho", 0, w, false},
                              {"PVCabecalho", 0, w, false},       {"PPReferencia", 0, ref, false},
                              {"PCReferencia", 0, ref, false},    {"PVReferencia", 0, ref, false},
                              {"PPDescricao", ref, desc, false},  {"PCDescricao", ref, desc, false},
                              {"PVDescricao", ref, desc, false},  {"PPQuantidade", c3, qtd, true},
                              {"PCPedido", c3, qtd, false},       {"PVQuantidade", c3, qtd, true},
                              {"PPValorUnitario", c4, val, true}, {"PCNFEntrada", c4, qtd, false},
                              {"PVValorUnitario", c4, val, true}, {"PPValorTotal", c5, w - c5, true},
                              {"PCQuantidade", c5, w - c5, true}, {"PVValorTotal", c5, w - c5, true}};
    for (const Coluna& c : colunas) {
        report::Controle& campo =
            d.campo(QLatin1String(c.nome), QRectF(c.esquerda, 0, c.largura, 220), QLatin1String(c.nome));
        if (c.aDireita) campo.alinhado(direita);
        if (QLatin1String(c.nome).endsWith(QLatin1String("Cabecalho"))) campo.comNegrito();
    }

    report::Secao& rodape = r->rodapePagina();
    rodape.altura = 420;
    rodape.linha(QStringLiteral("linRodape"), QPointF(0, 20), QPointF(w, 20));
    rodape.especial(QStringLiteral("lblPagina"), QRectF(0, 80, 1600, 220), report::Especial::PaginaDeTotal,
                    QStringLiteral("Página: %p"));
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(1700, 80, w - 5200, 220), f.zelk);
    rodape
        .rotulo(QStringLiteral("lblData"), QRectF(w - 3400, 80, 3400, 220),
                QStringLiteral("Data de Emissão: ") + gdtDataTrabalho.toString("dd/MM/yyyy"))
        .alinhado(direita);

    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 1700;
    fim.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(w, 40));
    fim.rotulo(QStringLiteral("lblResumo"), QRectF(0, 100, 2000, 240), QStringLiteral("Resumo")).comNegrito();
    const struct {
        const char *rotulo, *nome;
        const QString& valor;
        double y;
    } totais[] = {{"Total dos Serviços:", "lblTotalServicos", f.totalServicos, 360},
                  {"Total das Vendas:", "lblTotalVendas", f.totalVendas, 600},
                  {"Total da OPS:", "lblTotalOPS", f.totalOps, 840}};
    for (const auto& t : totais) {
        fim.rotulo(QStringLiteral("lbl") + QLatin1String(t.nome).mid(3) + QStringLiteral("Legenda"),
                   QRectF(w - 4400, t.y, 2400, 220), QString::fromUtf8(t.rotulo));
        fim.rotulo(QLatin1String(t.nome), QRectF(w - 2000, t.y, 2000, 220), t.valor).alinhado(direita);
    }
    fim.rotulo(QStringLiteral("lblOutrasInformacoes"), QRectF(0, 360, 3000, 240), QStringLiteral("Outras Informações"))
        .comNegrito();
    fim.memo(QStringLiteral("lblOutras"), QRectF(0, 620, w - 4600, 240)).crescendo().texto = f.outras;
    fim.linha(QStringLiteral("linFim"), QPointF(0, 1600), QPointF(w, 1600));
    return r;
}

} // namespace industrializacao

#include "stock/relatorio_producao.h"

#include "calc/estoque.h"
#include "common/cabecalho_empresa.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QMap>

namespace estoque {

namespace {

constexpr long kMatrizProducao = 7;

// pfPassos writes this workstation's rows of psTabela; they are read back and the transaction
// undone. Without write permission each row is refused and the report has no data.
report::Dados linhasSemGuardar(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                               const std::function<int(ConstrucaoTrabalho&)>& pfPassos)
{
    report::Dados dados;
    const comum::Resultado r = comum::executarEDesfazer([&] {
        ConstrucaoTrabalho trabalho(psTabela, piPermissao);
        if (pfPassos(trabalho) != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        dados = trabalho.ler(psOrdem);
        return comum::Resultado::sucesso();
    });
    return r ? dados : report::Dados{};
}

// The materials' needs are written with five decimals (the composition's share of each item):
// the order shows them so, as the materials screen does, and 0,125 kg is not printed 0,13.
QString decimalProducao(double v) { return gfTextoDecimal(v, 5).replace(QLatin1Char('.'), QLatin1Char(',')); }
QString dataProducaoTexto(const db::Valor& v) { return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy"); }
QString dataProducaoTexto(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

void paginaDeProducao(report::Relatorio& r, const QString& psZelk)
{
    const double largura = r.larguraUtil();
    report::Secao& rodape = r.rodapePagina();
    rodape.altura = 360;
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(0, 80, largura - 2600, 240), psZelk);
    rodape
        .especial(QStringLiteral("lblPagina"), QRectF(largura - 2500, 80, 2500, 240), report::Especial::PaginaDeTotal,
                  QStringLiteral("Página: %p de %P"))
        .alinhado(report::Alinhamento::Direita);
}

} // namespace

FolhaProducao montarFolhaProducao(long plProducaoId, qint16 piPermissao)
{
    FolhaProducao f;
    const bool longa = gfPegarDescricaoLongaOrcamentoPedido();
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT pr.FornecedorID, pr.DataProducao, pr.Lote, pr.OrdemServico, pr.DataInicioPrevista, "
                       "pr.DataTerminoPrevista, pr.TipoProducaoID, p.Codigo, p.Descricao, p.DescricaoLonga, "
                       "i.Quantidade, u.Simbologia FROM ((ProducaoProdutoProduzido i INNER JOIN Producao pr ON "
                       "pr.ProducaoID = i.ProducaoID) INNER JOIN Produto p ON p.ProdutoID = i.ProdutoID) LEFT JOIN "
                       "UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE i.ProducaoID = ? ORDER BY "
                       "p.Descricao, i.ProducaoProdutoProduzidoID"),
        {qlonglong(plProducaoId)});
    QList<QVariantList> linhas;
    if (!rs.eof()) {
        const long fornecedor = long(rs.campo(0).toLongLong());
        db::Recordset pessoa = goConexao->consultar(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"),
                                                    {qlonglong(fornecedor > 0 ? fornecedor : kMatrizProducao)});
        f.produtor = QStringLiteral("Produtor: ") + (pessoa.eof() ? QString() : pessoa.campo(0).toString());
        f.numero = QString::number(plProducaoId).rightJustified(6, QLatin1Char('0'));
        f.lote = QStringLiteral("Número do Lote: ") + rs.campo(2).toString();
        f.ordem = QStringLiteral("Ordem Serviço: ") + rs.campo(3).toString();
        f.emissao = QStringLiteral("Data de Emissão: ") + dataProducaoTexto(rs.campo(1));
        f.inicio = QStringLiteral("Início Previsto: ") + dataProducaoTexto(rs.campo(4));
        f.termino = QStringLiteral("Término Previsto: ") + dataProducaoTexto(rs.campo(5));
        f.titulo = rs.campo(6).toLongLong() == kProducaoControle ? QStringLiteral("Controle de Produção")
                                                                 : QStringLiteral("Ordem de Produção");
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString descricaoLonga = gfFormatarMemoTexto(rs.campo(9)).trimmed();
        linhas << QVariantList{rs.campo(7).toString().trimmed(),
                               longa ? QVariant() : QVariant(rs.campo(8).toString().trimmed()),
                               longa ? QVariant(descricaoLonga) : QVariant(), gfFormatarValor(rs.campo(10).toDouble()),
                               rs.campo(11).toString()};
    }
    rs.fechar();
    f.linhas = linhasSemGuardar(QStringLiteral("RelatorioProducao"), piPermissao, {}, [&](ConstrucaoTrabalho& t) {
        // No key column: the rows come back in the order they went in.
        int r = t.limpar();
        for (const QVariantList& l : linhas) {
            if (r != kSqlExecutado) break;
            r = gfExecutarSQL(QStringLiteral("INSERT INTO RelatorioProducao (Referencia, Descricao, "
                                             "TextoDescricaoLonga, Quantidade, Unidade, NumeroHD) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              piPermissao, false, l + QVariantList{gsNumeroHD});
        }
        return r;
    });
    return f;
}

std::unique_ptr<report::Relatorio> criarRptOrPro(const FolhaProducao& f, const QString& psObservacao)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptOrPro");
    r->margens = QMarginsF(1134, 851, 851, 851);
    const double largura = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    report::Secao& topo = r->cabecalhoRelatorio();
    topo.altura = 1500;
    topo.rotulo(QStringLiteral("lblTitulo"), QRectF(0, 0, largura - 2000, 320), f.titulo).comTamanho(12).comNegrito();
    topo.rotulo(QStringLiteral("lblNumeroOrcamento"), QRectF(largura - 2000, 0, 2000, 320), f.numero)
        .comTamanho(12)
        .comNegrito()
        .alinhado(direita);
    const double meia = largura / 2;
    topo.rotulo(QStringLiteral("lblProdutor"), QRectF(0, 400, largura, 240), f.produtor);
    topo.rotulo(QStringLiteral("lblDataEmissao"), QRectF(0, 660, meia, 240), f.emissao);
    topo.rotulo(QStringLiteral("lblLote"), QRectF(meia, 660, meia, 240), f.lote);
    topo.rotulo(QStringLiteral("lblDataInicio"), QRectF(0, 920, meia, 240), f.inicio);
    topo.rotulo(QStringLiteral("lblDataTermino"), QRectF(meia, 920, meia, 240), f.termino);
    topo.rotulo(QStringLiteral("lblOrdem"), QRectF(0, 1180, largura, 240), f.ordem);
    const double quantidade = largura - 3100;
    report::Secao& pagina = r->cabecalhoPagina();
    pagina.altura = 340;
    pagina.rotulo(QStringLiteral("lblReferencia"), QRectF(0, 40, 1800, 240), QStringLiteral("Referência")).comNegrito();
    pagina.rotulo(QStringLiteral("lblDescricao"), QRectF(1900, 40, quantidade - 2000, 240), QStringLiteral("Descrição"))
        .comNegrito();
    pagina.rotulo(QStringLiteral("lblQuantidade"), QRectF(quantidade, 40, 1800, 240), QStringLiteral("Quantidade"))
        .comNegrito()
        .alinhado(direita);
    pagina.rotulo(QStringLiteral("lblMedida"), QRectF(quantidade + 1900, 40, 1200, 240), QStringLiteral("Medida"))
        .comNegrito();
    pagina.linha(QStringLiteral("linCabecalho"), QPointF(0, 320), QPointF(largura, 320));
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Referencia"), QRectF(0, 0, 1800, 240), QStringLiteral("Referencia"));
    d.campo(QStringLiteral("Descricao"), QRectF(1900, 0, quantidade - 2000, 240), QStringLiteral("Descricao"));
    d.campo(QStringLiteral("Quantidade"), QRectF(quantidade, 0, 1800, 240), QStringLiteral("Quantidade"))
        .alinhado(direita);
    d.campo(QStringLiteral("Unidade"), QRectF(quantidade + 1900, 0, 1200, 240), QStringLiteral("Unidade"));
    d.campo(QStringLiteral("TextoDescricaoLonga"), QRectF(1900, 0, quantidade - 2000, 240),
            QStringLiteral("TextoDescricaoLonga"));
    paginaDeProducao(*r, gfTextoRodapeRelatorio());
    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 800;
    fim.linha(QStringLiteral("linFim"), QPointF(0, 20), QPointF(largura, 20));
    fim.rotulo(QStringLiteral("lblInformacoes"), QRectF(0, 100, 3000, 240), QStringLiteral("Informações Adicionais"))
        .comNegrito();
    fim.memo(QStringLiteral("lblObservacao"), QRectF(0, 380, largura, 240)).crescendo().texto = psObservacao.trimmed();
    return r;
}

OrdemCompraProducao montarOrdemCompraProducao(const Producao& p, const QString& psCentroCusto, qint16 piPermissao)
{
    OrdemCompraProducao o{p, psCentroCusto, {}};
    const QList<MaterialProducao> materiais = materiaisProducao(p.id);
    // A control of own production already counts what it recorded as used: that use is added
    // back, so a recorded material is not bought twice.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM Producao WHERE ProducaoID = ? AND TipoProducaoID = 1 AND Terceirizada = 0 "
                       "AND DataProducao <= ?"),
        {qlonglong(p.id), gdtDataTrabalho});
    const bool consumoContado = !rs.eof() && rs.campo(0).toLongLong() > 0;
    rs.fechar();
    QMap<long, double> usoContado; // per material, both loss flags together
    if (consumoContado)
        for (const MaterialProducao& m : materiais) usoContado[m.produtoId] += m.utilizada.value_or(0);
    const QStringList colunas{QStringLiteral("Campo01"), QStringLiteral("Campo02"), QStringLiteral("Campo03"),
                              QStringLiteral("Campo04"), QStringLiteral("Campo05"), QStringLiteral("Campo06")};
    o.linhas = linhasSemGuardar(QStringLiteral("RelatorioDiversos"), piPermissao,
                                {QStringLiteral("RelatorioDiversosID")}, [&](ConstrucaoTrabalho& t) {
                                    int r = t.limpar();
                                    for (const MaterialProducao& m : materiais) {
                                        if (r != kSqlExecutado) break;
                                        const double estoque = gfCalcularEstoqueAteData(m.produtoId, gdtDataTrabalho)
                                                               + usoContado.value(m.produtoId);
                                        const double comprar = estoque < m.quantidade ? m.quantidade - estoque : 0;
                                        r = t.inserir(colunas, {m.codigo, m.descricao, m.simbologia.toUpper(),
                                                                decimalProducao(m.quantidade), decimalProducao(estoque),
                                                                decimalProducao(comprar)});
                                    }
                                    return r;
                                });
    return o;
}

std::unique_ptr<report::Relatorio> criarRptOrCompra(const OrdemCompraProducao& o)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptOrCompra");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(851, 851, 851, 851);
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    const comum::CabecalhoEmpresa e = comum::lerCabecalhoEmpresa(ui::servicos().unidadeAtual());
    const Producao& p = o.producao;
    report::Secao& topo = r->cabecalhoRelatorio();
    topo.altura = 4300;
    topo.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1800, 1200));
    const double x = 2000, lx = w - x;
    topo.rotulo(QStringLiteral("lblRazao"), QRectF(x, 0, lx, 280), e.razao).comNegrito().comTamanho(11);
    topo.rotulo(QStringLiteral("lblFantasia"), QRectF(x, 280, lx, 220), e.fantasia);
    topo.rotulo(QStringLiteral("lblEndereco"), QRectF(x, 500, lx, 220), e.endereco);
    topo.rotulo(QStringLiteral("lblBairro"), QRectF(x, 720, lx, 220), e.bairro);
    topo.rotulo(QStringLiteral("lblCnpj"), QRectF(x, 940, lx / 2, 220), e.cnpj);
    topo.rotulo(QStringLiteral("lblIe"), QRectF(x + lx / 2, 940, lx / 2, 220),
                QStringLiteral("Inscr. Estad.: ") + e.ieRg);
    topo.rotulo(QStringLiteral("lblFones"), QRectF(x, 1160, lx / 2, 220), e.fones);
    topo.rotulo(QStringLiteral("lblEmail"), QRectF(x + lx / 2, 1160, lx / 2, 220), e.email);
    topo.rotulo(QStringLiteral("lblSite"), QRectF(x, 1380, lx, 220), e.site);
    topo.rotulo(QStringLiteral("lblDadosProducao"), QRectF(0, 1700, w, 240), QStringLiteral("Dados da Produção"))
        .comNegrito();
    const QString titulo =
        (p.tipo == kProducaoOrdem ? QStringLiteral("ORDEM DE PRODUÇÃO - ") : QStringLiteral("CONTROLE DE PRODUÇÃO -  "))
        + QString::number(p.id).rightJustified(5, QLatin1Char('0'));
    QString cliente = QStringLiteral("Cliente/Produto:");
    if (p.fornecedorId > 0)
        cliente += QLatin1Char(' ') + p.fornecedorCpfCnpj + QStringLiteral(" - ") + p.fornecedorNome;
    const struct {
        const char* nome;
        QString texto;
    } linhas[] = {
        {"lblTitulo", titulo},
        {"lblCliente", cliente},
        {"lblData", QStringLiteral("Data de Emissão: ") + dataProducaoTexto(p.data)},
        {"lblCentro", QStringLiteral("Centro de Custo: ") + o.centroCusto},
        {"lblOrdemServico", QStringLiteral("Ordem de Serviço: ") + p.ordemServico},
        {"lblDataProducao", QStringLiteral("Data Inicio Previsto: ") + dataProducaoTexto(p.inicio)
                                + QStringLiteral("   Data Término Previsto: ") + dataProducaoTexto(p.termino)},
        {"lblNumeroLote", QStringLiteral("Número do Lote: ") + (p.lote > 0 ? QString::number(p.lote) : QString())},
    };
    double y = 1960;
    for (const auto& l : linhas) {
        topo.rotulo(QLatin1String(l.nome), QRectF(0, y, w, 230), l.texto);
        y += 240;
    }
    topo.rotulo(QStringLiteral("lblMaterial"), QRectF(0, y + 60, w, 240),
                QStringLiteral("MATERIAL A SER UTILIZADO NA PRODUÇÃO"))
        .comNegrito();
    y += 360;
    // Need, current stock and quantity to buy, in that order.
    const double n = w - 4200;
    const struct {
        const char* nome;
        const char* legenda;
        double esquerda, largura;
    } colunas[] = {{"lblReferencia", "Referência", 0, 1500},
                   {"lblDescricaoItens", "Descrição dos Itens", 1600, n - 2400},
                   {"lblNecessaria", "Necessária", n, 1300},
                   {"lblEstoqueAtual", "Estoque Atual", n + 1400, 1400},
                   {"lblUtilizada", "Utilizada", n + 2900, 1300}};
    for (const auto& c : colunas) {
        auto& rot =
            topo.rotulo(QLatin1String(c.nome), QRectF(c.esquerda, y, c.largura, 240), QString::fromUtf8(c.legenda));
        rot.comNegrito();
        if (c.esquerda >= n) rot.alinhado(direita);
    }
    topo.linha(QStringLiteral("linMaterial"), QPointF(0, y + 260), QPointF(w, y + 260));
    topo.altura = y + 300;
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Campo01"), QRectF(0, 0, 1500, 240), QStringLiteral("Campo01"));
    d.campo(QStringLiteral("Campo02"), QRectF(1600, 0, n - 2400, 240), QStringLiteral("Campo02"));
    d.campo(QStringLiteral("Campo03"), QRectF(n - 750, 0, 700, 240), QStringLiteral("Campo03"));
    d.campo(QStringLiteral("Campo04"), QRectF(n, 0, 1300, 240), QStringLiteral("Campo04")).alinhado(direita);
    d.campo(QStringLiteral("Campo05"), QRectF(n + 1400, 0, 1400, 240), QStringLiteral("Campo05")).alinhado(direita);
    d.campo(QStringLiteral("Campo06"), QRectF(n + 2900, 0, 1300, 240), QStringLiteral("Campo06")).alinhado(direita);
    paginaDeProducao(*r, QStringLiteral("Ordem de Compra processada por: ") + gfTextoRodapeRelatorio());
    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 1600;
    fim.rotulo(QStringLiteral("lblAutorizacoes"), QRectF(0, 200, w, 240), QStringLiteral("Autorizações")).comNegrito();
    fim.linha(QStringLiteral("linSolicitante"), QPointF(0, 1000), QPointF(w / 2 - 400, 1000));
    fim.linha(QStringLiteral("linCompra"), QPointF(w / 2 + 400, 1000), QPointF(w, 1000));
    fim.rotulo(QStringLiteral("lblSolicitante"), QRectF(0, 1040, w / 2 - 400, 240), QStringLiteral("Solicitante"));
    fim.rotulo(QStringLiteral("lblDepartamento"), QRectF(w / 2 + 400, 1040, w / 2 - 400, 240),
               QStringLiteral("Departamento de Compra"));
    fim.rotulo(QStringLiteral("lblDataEmissao"), QRectF(0, 1320, w, 240), QStringLiteral("Data - ") + o.centroCusto);
    return r;
}

} // namespace estoque

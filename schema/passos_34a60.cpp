// Upgrade steps 34 to 60: every statement in the desktop dialect, whatever the database type.
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

using C = ColunaDef;

// The 31 tables that carry a cost centre, in the order the step adds it.
const QStringList kTabelasCentroCusto = {
    QStringLiteral("AcertoEstoque"),
    QStringLiteral("AcertoEstoqueTerceiro"),
    QStringLiteral("Comissao"),
    QStringLiteral("ContaFixa"),
    QStringLiteral("Contrato"),
    QStringLiteral("EstoqueTerceiro"),
    QStringLiteral("Lancamento"),
    QStringLiteral("Orcamento"),
    QStringLiteral("OrdemServico"),
    QStringLiteral("Pedido"),
    QStringLiteral("PessoaCliente"),
    QStringLiteral("PessoaFuncionario"),
    QStringLiteral("PreviaTransacao"),
    QStringLiteral("PreviaTransacaoParcela"),
    QStringLiteral("PreviaTransacaoProduto"),
    QStringLiteral("PreviaTransacaoServico"),
    QStringLiteral("Producao"),
    QStringLiteral("ProducaoProduto"),
    QStringLiteral("ProducaoProdutoProduzido"),
    QStringLiteral("Produto"),
    QStringLiteral("Requisicao"),
    QStringLiteral("SaldoContaCaixa"),
    QStringLiteral("SaldoContaMovimento"),
    QStringLiteral("SaldoPlanoConta"),
    QStringLiteral("SaldoProduto"),
    QStringLiteral("SaldoProdutoTerceiro"),
    QStringLiteral("Servico"),
    QStringLiteral("TitulosNegociados"),
    QStringLiteral("Transacao"),
    QStringLiteral("TransacaoProduto"),
    QStringLiteral("TransacaoServico"),
};

// Columns and field codes come first, then the coordinates that place those codes, and the
// renumbering last, because it has to see the coordinate rows this same step inserts. Run earlier,
// it would leave fields 70 to 75 outside the alphabetical order.
void msVersao34(ContextoPasso& c)
{
    // Each column gets its own ALTER statement, so the order of the list, with the date in the
    // middle, is the order in which the columns reach the table.
    for (const QString& coluna : {QStringLiteral("ColunaA"), QStringLiteral("ColunaB"), QStringLiteral("ColunaC"),
                                  QStringLiteral("ColunaD")})
        c.sql(adicionar(QStringLiteral("RelatorioFluxoCaixa"), coluna, QStringLiteral("DOUBLE")));
    c.sql(adicionar(QStringLiteral("RelatorioFluxoCaixa"), QStringLiteral("DataReferencia"), QStringLiteral("DATE")));
    for (const QString& coluna : {QStringLiteral("Receber"), QStringLiteral("ReceberAcumulado"), QStringLiteral("Pagar"),
                                  QStringLiteral("PagarAcumulado")})
        c.sql(adicionar(QStringLiteral("RelatorioFluxoCaixa"), coluna, QStringLiteral("DOUBLE")));
    c.sql(adicionar(QStringLiteral("RelatorioFluxoCaixa"), QStringLiteral("LinhaNegritoCentro"), QStringLiteral("TEXT(200)")));

    c.sql(adicionar(QStringLiteral("TempNotaDuplicata"), QStringLiteral("Numero"), QStringLiteral("TEXT(50)")));
    c.sql(adicionar(QStringLiteral("NotaFiscal"), QStringLiteral("HoraEntradaSaida"), QStringLiteral("TEXT(5)")));
    c.sql(sqlRenomearCampoNota(18, QStringLiteral("Hora da Saída/Entrada")));
    c.sql(adicionar(QStringLiteral("Transacao"), QStringLiteral("PlacaVeiculo"), QStringLiteral("TEXT(10)")));
    c.sql(adicionar(QStringLiteral("Transacao"), QStringLiteral("UFPlacaVeiculo"), QStringLiteral("TEXT(2)")));

    // These IDs must stay in step with the list handed to inserirCoordenadasPadrao below; a code
    // added here but not there would get a name but no position from this step.
    const QList<QPair<int, QString>> campos = {
        {70, QStringLiteral("Nome do Vendedor")},
        {71, QStringLiteral("Número do Vendedor")},
        {72, QStringLiteral("Nome do Usuário Emissor")},
        {73, QStringLiteral("Endereço de Entrega")},
        {74, QStringLiteral("Número da Duplicata")},
        {75, QStringLiteral("Valor por Extenso")},
    };
    for (const auto& [id, nome] : campos) c.sql(sqlInserirCampoNota(id, nome));

    c.sql(adicionar(QStringLiteral("ConfiguracaoUnidadeOperacional"), QStringLiteral("Agrupamento"), QStringLiteral("TEXT(1)")));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET Agrupamento = 'U'"));

    // The first lambda gives note types 1, 2 and 3 the same six fields. The second ignores its
    // first argument and moves only the first value of the position: i = 2 gives {15400, 4800}, i
    // = 3 gives {15600, 4800}.
    inserirCoordenadasPadrao(
        c, {1, 2, 3}, [](int) { return QList<int>{70, 71, 72, 73, 74, 75}; }, 1, 10,
        [](int, int i) { return PosicaoCampo{15000 + 200 * i, 4800}; });

    // The print order of every layout becomes the alphabetical order of the field names.
    for (long unidade : unidadesConfiguradas(c)) {
        // Order numbers are kept per unit and per note type, so the numbering starts again at 1
        // for each pair. A pair with no coordinates yields an empty list and no UPDATE.
        for (int tipo = 1; tipo <= 3; ++tipo) {
            // The inner join leaves out coordinates whose field has no CampoNota row, and those
            // keep the Ordem they had. The sort uses NomeCampo as stored now, so the rename of
            // field 18 above already counts.
            const QList<long> ordem = lerInteiros(
                c, QStringLiteral("SELECT CoordenadaNota.CampoNotaID FROM CoordenadaNota INNER JOIN CampoNota ON "
                                  "CoordenadaNota.CampoNotaID = CampoNota.CampoNotaID WHERE "
                                  "CoordenadaNota.UnidadeOperacionalID = %1 AND CoordenadaNota.TipoNotaID = %2 "
                                  "ORDER BY CampoNota.NomeCampo")
                       .arg(unidade)
                       .arg(tipo));
            // The list index starts at 0 and Ordem at 1. If the query returns fields 73, 70, 75,
            // they receive 1, 2 and 3. The whole list is in memory by then, so the updates cannot
            // disturb the query that feeds them.
            for (int i = 0; i < ordem.size(); ++i)
                c.sql(QStringLiteral("UPDATE CoordenadaNota SET Ordem = %1 WHERE UnidadeOperacionalID = %2 AND "
                                     "TipoNotaID = %3 AND CampoNotaID = %4")
                          .arg(i + 1)
                          .arg(unidade)
                          .arg(tipo)
                          .arg(ordem[i]));
        }
    }
}

// ContratoGrupo has to exist before Contrato and ContratoAtividade can point to it, and the old
// class times have to be read before their columns are dropped. The remaining statements adjust
// note fields, defaults and report tables.
void msVersao35(ContextoPasso& c)
{
    // HoraInicial and HoraFinal start as TIME here but do not stay so: further down this step
    // drops both and adds them again as TEXT(4), the form ContratoAtividade also ends up with.
    c.sql(criar(QStringLiteral("ContratoGrupo"),
                {{"ContratoGrupoID", "CHAVE"}, {"SituacaoID", "LONG"}, {"ClienteID", "LONG"}, {"VendedorID", "LONG"}, {"DataEvento", "DATE"}, {"ColaboradorID", "LONG"}, {"AtividadeID", "LONG"}, {"LocalID", "LONG"}, {"DiaSemana", "LONG"}, {"HoraInicial", "TIME"}, {"HoraFinal", "TIME"}, {"ValorVenda", "DOUBLE"}, {"ValorCusto", "DOUBLE"}, {"Observacao", "MEMO"}}));
    c.sql(fk("FK_ContratoGrupo_Situacao", "ContratoGrupo", "SituacaoID", "Situacao", "SituacaoID"));
    c.sql(fk("FK_ContratoGrupo_PessoaCliente", "ContratoGrupo", "ClienteID", "PessoaCliente", "PessoaID"));
    c.sql(fk("FK_ContratoGrupo_Atividade", "ContratoGrupo", "AtividadeID", "Atividade", "AtividadeID"));
    c.sql(fk("FK_ContratoGrupo_Local", "ContratoGrupo", "LocalID", "Local", "LocalID"));

    c.sql(adicionar("Projeto", "ClienteID", "LONG"));
    c.sql(fk("FK_Projeto_PessoaCliente", "Projeto", "ClienteID", "PessoaCliente", "PessoaID"));
    // The project gets the fixed ID -1, which sets it apart from projects with positive keys.
    // ClienteID is not in the column list, so this row names no client.
    c.sql(QStringLiteral("INSERT INTO Projeto (ProjetoID, Descricao) VALUES (-1, 'Extra-Projetos')"));

    // The four columns go through one call and one statement, and TransacaoID must be among them
    // before the foreign key on the next line can be created.
    c.sql(adicionarVarias("PreviaContratoParcela", {{"TransacaoID", "LONG"}, {"NumeroBanco", "TEXT(5)"}, {"NumeroAgencia", "TEXT(10)"}, {"NumeroCheque", "TEXT(20)"}}));
    c.sql(fk("FK_PreviaContratoParcela_Transacao", "PreviaContratoParcela", "TransacaoID", "Transacao", "TransacaoID"));

    c.sql(adicionar("Contrato", "TipoLancamentoID", "LONG"));
    c.sql(fk("FK_Contrato_TipoLancamento", "Contrato", "TipoLancamentoID", "TipoLancamento", "TipoLancamentoID"));
    c.sql(adicionar("Contrato", "ContratoGrupoID", "LONG"));
    c.sql(fk("FK_Contrato_ContratoGrupo", "Contrato", "ContratoGrupoID", "ContratoGrupo", "ContratoGrupoID"));
    c.sql(adicionar("ContratoAtividade", "ContratoGrupoID", "LONG"));
    c.sql(fk("FK_ContratoAtividade_ContratoGrupo", "ContratoAtividade", "ContratoGrupoID", "ContratoGrupo",
             "ContratoGrupoID"));

    // The class times become four-digit text; the values move over as "hhmm" so no schedule is lost.
    struct Horario {
        // Holds one row's times between the drop of the old columns and the fill of the new ones.
        // Both strings are finished SQL literals from literalHora4, not raw times, so they must go
        // into a statement without further quoting.
        long id;
        QString inicial;
        QString final_;
    };
    QList<Horario> horarios;
    // When the column is absent there is nothing to read: the list stays empty and the update loop
    // further down does nothing.
    if (existeColuna(c, "ContratoAtividade", "HoraAulaInicial")) {
        db::Recordset rs = consultar(
            c, QStringLiteral("SELECT ContratoAtividadeID, HoraAulaInicial, HoraAulaFinal FROM ContratoAtividade"));
        // The loop copies every row into memory and closes the recordset before any ALTER runs.
        // Once the columns are dropped, this list is the only place where the old times still
        // exist.
        while (!rs.eof()) {
            horarios << Horario{static_cast<long>(rs.campo(0).toLongLong()), literalHora4(rs.campo(1)),
                                literalHora4(rs.campo(2))};
            rs.moveNext();
        }
        rs.fechar();
    }
    // The drop has to come before the add, because the new columns reuse the old names and a table
    // cannot hold two columns with the same name.
    c.sql(remover("ContratoAtividade", "HoraAulaInicial"));
    c.sql(remover("ContratoAtividade", "HoraAulaFinal"));
    c.sql(adicionar("ContratoAtividade", "HoraAulaInicial", "TEXT(4)"));
    c.sql(adicionar("ContratoAtividade", "HoraAulaFinal", "TEXT(4)"));
    for (const Horario& h : horarios) {
        // The text Null is the SQL keyword as literalHora4 returns it. A row with neither time
        // needs no update, since nothing is to be carried over. A row with just one time is still
        // written, and the keyword then lands in the other column.
        if (h.inicial == QLatin1String("Null") && h.final_ == QLatin1String("Null")) continue;
        // The two-argument arg fills %1 and %2 in a single pass, and the next arg then takes the
        // remaining %3. The placeholders stand without quotes because the literals bring their
        // own.
        c.sql(QStringLiteral("UPDATE ContratoAtividade SET HoraAulaInicial = %1, HoraAulaFinal = %2 WHERE "
                             "ContratoAtividadeID = %3")
                  .arg(h.inicial, h.final_)
                  .arg(h.id));
    }
    // No values are saved here, unlike for ContratoAtividade: the table was created at the top of
    // this step and nothing has put rows in it since.
    c.sql(remover("ContratoGrupo", "HoraInicial"));
    c.sql(remover("ContratoGrupo", "HoraFinal"));
    c.sql(adicionar("ContratoGrupo", "HoraInicial", "TEXT(4)"));
    c.sql(adicionar("ContratoGrupo", "HoraFinal", "TEXT(4)"));

    c.sql(adicionar("RelatorioFluxoCaixa", "SaldoDiario", "DOUBLE"));
    c.sql(adicionar("RelatorioFluxoCaixa", "LinhaNegritoEsquerda", "TEXT(200)"));
    c.sql(adicionar("Produto", "ExibirSaida", "YESNO"));
    // Sets the flag on products that already exist. The statement has no WHERE, so it reaches
    // every row, which is right only because the column is new and holds no user choice yet.
    c.sql(QStringLiteral("UPDATE Produto SET ExibirSaida = 1"));
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "SaltoLinhaDuplicata", "LONG"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET SaltoLinhaDuplicata = 200"));

    // Fields 23 to 26 now name the item and 66 to 69 the service, so the two sets can be told
    // apart in a list. The IDs stay the same, and coordinates that refer to them remain valid.
    c.sql(sqlRenomearCampoNota(24, QStringLiteral("Quantidade do Item")));
    c.sql(sqlRenomearCampoNota(23, QStringLiteral("Unidade do Item")));
    c.sql(sqlRenomearCampoNota(25, QStringLiteral("Valor Unitário do Item")));
    c.sql(sqlRenomearCampoNota(26, QStringLiteral("Valor Total do Item")));
    c.sql(sqlRenomearCampoNota(66, QStringLiteral("Quantidade do Serviço")));
    c.sql(sqlRenomearCampoNota(67, QStringLiteral("Unidade do Serviço")));
    c.sql(sqlRenomearCampoNota(68, QStringLiteral("Valor Unitário do Serviço")));
    c.sql(sqlRenomearCampoNota(69, QStringLiteral("Valor Total do Serviço")));
    // Layouts of note type 2 switch from the item fields to the matching service fields; types 1
    // and 3 keep the item fields. Pairs follow meaning, not number: 24 (quantity) becomes 66,
    // while 23 (unit) becomes 67. No target is also a source, so the order of the pairs does not
    // matter. Position and order stay, as only CampoNotaID changes.
    for (const auto& [de, para] : QList<QPair<int, int>>{{24, 66}, {23, 67}, {25, 68}, {26, 69}})
        c.sql(QStringLiteral("UPDATE CoordenadaNota SET CampoNotaID = %1 WHERE CampoNotaID = %2 AND TipoNotaID = 2")
                  .arg(para)
                  .arg(de));

    c.sql(sqlInserirCampoNota(76, QStringLiteral("Endereço de Cobrança")));
    c.sql(sqlInserirCampoNota(77, QStringLiteral("Inscrição Municipal do Cliente")));
    inserirCoordenadasPadrao(
        c, {1, 2, 3}, [](int) { return QList<int>{76, 77}; }, 1, 8,
        [](int, int i) { return PosicaoCampo{15000 + 200 * i, 4800}; });

    c.sql(criar("RelatorioAlocacao",
                {{"Nome", "TEXT(100)"}, {"Cliente", "TEXT(100)"}, {"NumeroPaticipantes", "TEXT(20)"}, {"Endereco", "TEXT(200)"}, {"Email", "TEXT(50)"}, {"Tipo", "TEXT(50)"}, {"Projeto", "TEXT(100)"}, {"Atividade", "TEXT(100)"}, {"DiaSemana", "TEXT(30)"}, {"Horario", "TEXT(20)"}, {"Local", "TEXT(100)"}, {"NumeroHD", "TEXT(50)"}}));
}

// Each new setting is followed by an UPDATE that gives units already configured a starting value.
// Rows inserted later do not pass through these updates, which is why step 54 copies the same
// three columns explicitly.
void msVersao36(ContextoPasso& c)
{
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "EspacamentoDuplicata", "LONG"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET EspacamentoDuplicata = 5300"));
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "QuantidadeDuplicataPorLinha", "LONG"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET QuantidadeDuplicataPorLinha = 2"));
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "MaximoDuplicata", "LONG"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET MaximoDuplicata = 4"));
}

// Stands for a version that changes nothing in the schema. It is a real function, so passos34a60
// can tell such a version apart from one it does not know, for which it returns nullptr.
void msVersaoVazia(ContextoPasso&) {}

// TitulosNegociados is also in the list that step 41 walks through, so this step must have run
// before that one. TitulosNegociadosID in Lancamento is a plain column: no foreign key is created
// for it here.
void msVersao38(ContextoPasso& c)
{
    c.sql(sqlInserirCodigo("Situacao", "SituacaoID", 10, QStringLiteral("Negociado")));
    c.sql(criar("TitulosNegociados",
                {{"TitulosNegociadosID", "CHAVE"}, {"UnidadeOperacionalID", "LONG NOT NULL"}, {"DataEvento", "DATE"}, {"CompradorID", "LONG"}, {"PlanoContaID", "LONG"}, {"BaixaAutomatica", "YESNO"}, {"ValorTitulosNegociados", "DOUBLE"}, {"ValorDesconto", "DOUBLE"}, {"LancamentoJuros", "LONG"}, {"ValorLiquido", "DOUBLE"}}));
    c.sql(adicionar("Lancamento", "TitulosNegociadosID", "LONG"));
    c.sql(adicionar("Lancamento", "PagamentoDesconto", "LONG"));
    c.sql(sqlInserirTela(84, QStringLiteral("Desconto de Titulos"), QStringLiteral("frmDeTit")));
}

void msVersao41(ContextoPasso& c)
{
    c.sql(criar("CentroCusto",
                {{"CentroCustoID", "CHAVE"}, {"Codigo", "TEXT(10)"}, {"Descricao", "TEXT(50)"}, {"Observacao", "MEMO"}}));
    // Cost centre 1 is the default that the loop below writes into every listed table, so the ID
    // is fixed here and both places must agree.
    c.sql(QStringLiteral("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao, Observacao) VALUES "
                         "(1, 'GER-001', 'Geral', 'Geral')"));
    for (const QString& tabela : kTabelasCentroCusto) {
        // The column is declared NOT NULL on tables that may already hold rows, so the UPDATE has
        // to follow at once to give those rows a value. For Pedido, for instance, each existing
        // order ends up in cost centre 1.
        c.sql(adicionar(tabela, "CentroCustoID", "LONG NOT NULL"));
        c.sql(QStringLiteral("UPDATE %1 SET CentroCustoID = 1").arg(tabela));
    }
}

// The columns are expressly nullable, so existing customers need no fill and the foreign keys hold
// while no choice has been made. VendedorID refers to PessoaFuncionario.PessoaID, so the names on
// the two sides differ.
void msVersao42(ContextoPasso& c)
{
    c.sql(adicionar("PessoaCliente", "TipoLancamentoID", "LONG NULL"));
    c.sql(adicionar("PessoaCliente", "CondicaoPagamentoID", "LONG NULL"));
    c.sql(adicionar("PessoaCliente", "VendedorID", "LONG NULL"));
    c.sql(fk("FK_PessoaCliente_TipoLancamento", "PessoaCliente", "TipoLancamentoID", "TipoLancamento",
             "TipoLancamentoID"));
    c.sql(fk("FK_PessoaCliente_CondicaoPagamento", "PessoaCliente", "CondicaoPagamentoID", "CondicaoPagamento",
             "CondicaoPagamentoID"));
    c.sql(fk("FK_PessoaCliente_Vendedor", "PessoaCliente", "VendedorID", "PessoaFuncionario", "PessoaID"));
}

// Zero means no discount, so existing customers keep their prices. The fill is needed because the
// column is declared NOT NULL.
void msVersao43(ContextoPasso& c)
{
    c.sql(adicionar("PessoaCliente", "DescontoPadrao", "DOUBLE NOT NULL"));
    c.sql(QStringLiteral("UPDATE PessoaCliente SET DescontoPadrao = 0"));
}

// Adds a discount per customer and product beside the single customer-wide one from step 43.
// ClienteID points to PessoaCliente.PessoaID, the key that table uses for a customer.
void msVersao44(ContextoPasso& c)
{
    c.sql(criar("DescontoClienteProduto", {{"DescontoClienteProdutoID", "CHAVE"}, {"ClienteID", "LONG"}, {"ProdutoID", "LONG"}, {"PercentualDesconto", "DOUBLE"}}));
    c.sql(fk("FK_DescontoClienteProduto_Cliente", "DescontoClienteProduto", "ClienteID", "PessoaCliente", "PessoaID"));
    c.sql(fk("FK_DescontoClienteProduto_Produto", "DescontoClienteProduto", "ProdutoID", "Produto", "ProdutoID"));
}

void msVersao45(ContextoPasso& c)
{
    // Both tables get the same three columns and must stay alike. Old lines are treated as sold
    // without discount: a line with ValorUnitario 12.50 gets ValorItemOriginal 12.50 and both
    // percentages 0.
    for (const QString& tabela : {QStringLiteral("TransacaoProduto"), QStringLiteral("PreviaTransacaoProduto")}) {
        c.sql(adicionar(tabela, "ValorItemOriginal", "DOUBLE"));
        c.sql(QStringLiteral("UPDATE %1 SET ValorItemOriginal = ValorUnitario").arg(tabela));
        c.sql(adicionar(tabela, "PercentualDescontoCliente", "DOUBLE"));
        c.sql(QStringLiteral("UPDATE %1 SET PercentualDescontoCliente = 0").arg(tabela));
        c.sql(adicionar(tabela, "PercentualDescontoConcedido", "DOUBLE"));
        c.sql(QStringLiteral("UPDATE %1 SET PercentualDescontoConcedido = 0").arg(tabela));
    }
    c.sql(adicionar("Configuracao", "AliquotaFrete", "DOUBLE"));
    c.sql(QStringLiteral("UPDATE Configuracao SET AliquotaFrete = 0"));
    c.sql(sqlInserirCampoNota(78, QStringLiteral("Dia da Emissão")));
    c.sql(sqlInserirCampoNota(79, QStringLiteral("Mês da Emissão por Extenso")));
    c.sql(sqlInserirCampoNota(80, QStringLiteral("Ano da Emissão")));
    // Here the second value of the position moves instead of the first, so the three date parts
    // share 3000 and differ by 300: i = 1 gives {3000, 9800}, i = 2 gives {3000, 10100}.
    inserirCoordenadasPadrao(
        c, {1, 2, 3}, [](int) { return QList<int>{78, 79, 80}; }, 1, 8,
        [](int, int i) { return PosicaoCampo{3000, 9500 + 300 * i}; });
}

// Existing units start with the standard size switched on and both measures at 0, so the zeros
// come together with a flag that says no own size has been set. TRUE is written as a keyword, as
// the desktop dialect accepts.
void msVersao46(ContextoPasso& c)
{
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "AlturaNota", "LONG"));
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "LarguraNota", "LONG"));
    c.sql(adicionar("ConfiguracaoUnidadeOperacional", "TamanhoPadrao", "YESNO"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET AlturaNota = 0"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET LarguraNota = 0"));
    c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET TamanhoPadrao = TRUE"));
}

void msVersao47(ContextoPasso& c)
{
    c.sql(sqlInserirTela(85, QStringLiteral("Etiquetas de Códigos de Barras"), QStringLiteral("frmRelET")));
    // Screen 84 was inserted in step 38 with its title unaccented; this corrects the title and
    // keeps the ID.
    c.sql(sqlRenomearTela(84, QStringLiteral("Desconto de Títulos")));
    c.sql(adicionar("Configuracao", "UsarEtiquetaCodigoBarras", "YESNO"));
    c.sql(adicionar("Configuracao", "CaminhoExecutavelEtiqueta", "TEXT(255)"));
    // The counter lives outside both loops and is not reset for each unit, which keeps the keys
    // unique. With two units, the first takes -1 to -6 and the second -7 to -12. Counting down
    // keeps these rows apart from positive keys.
    long chave = -1;
    for (long unidade : unidadesConfiguradas(c)) {
        for (int tipo = 1; tipo <= 6; ++tipo) {
            c.sql(QStringLiteral("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, TipoLancamentoID, "
                                 "UnidadeOperacionalID) VALUES (%1, '- Diversos', %2, %3)")
                      .arg(chave)
                      .arg(tipo)
                      .arg(unidade));
            --chave;
        }
    }
}

void msVersao48(ContextoPasso& c)
{
    c.sql(adicionar("Pedido", "SituacaoID", "LONG"));
    // The foreign key exists before the UPDATE, so Situacao must already contain ID 7; otherwise
    // the database would refuse to set it on the orders.
    c.sql(fk("FK_Pedido_Situacao", "Pedido", "SituacaoID", "Situacao", "SituacaoID"));
    c.sql(QStringLiteral("UPDATE Pedido SET SituacaoID = 7"));
    // PedidoID, ProdutoID and CentroCustoID are tied to their tables below, and CentroCusto exists
    // only since step 41. UnidadeOperacionalID stays a plain number without a foreign key.
    c.sql(criar("EstoqueReservado", {{"EstoqueReservadoID", "CHAVE"}, {"PedidoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}, {"UnidadeOperacionalID", "LONG"}, {"CentroCustoID", "LONG"}}));
    c.sql(fk("FK_EstoqueReservado_Pedido", "EstoqueReservado", "PedidoID", "Pedido", "PedidoID"));
    c.sql(fk("FK_EstoqueReservado_Produto", "EstoqueReservado", "ProdutoID", "Produto", "ProdutoID"));
    c.sql(fk("FK_EstoqueReservado_CentroCusto", "EstoqueReservado", "CentroCustoID", "CentroCusto", "CentroCustoID"));
}

void msVersao49(ContextoPasso& c)
{
    // The IDs are read first and the entries then updated one transaction at a time. Entries of
    // transactions with another SensoID, or with no transaction, keep their SensoLancamentoID.
    for (long transacao : lerInteiros(c, QStringLiteral("SELECT TransacaoID FROM Transacao WHERE SensoID = 2")))
        c.sql(QStringLiteral("UPDATE Lancamento SET SensoLancamentoID = 1 WHERE TransacaoID = %1").arg(transacao));
    // Only entries without a number are touched, so instalments that are already numbered keep
    // their place.
    c.sql(QStringLiteral("UPDATE Lancamento SET NumeroParcela = 1 WHERE NumeroParcela IS NULL"));
}

// Adds one shared reason with the fixed ID -2 under unit -1, rather than one row per configured
// unit as step 47 does for payment conditions.
void msVersao51(ContextoPasso& c)
{
    c.sql(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES "
                         "(-2, 'Acertos de Estoque Reservado', -1)"));
}

// No UPDATE follows, unlike in step 45, so existing transactions are not given a zero here. Code
// that adds these amounts up has to cope with rows that have no value.
void msVersao52(ContextoPasso& c)
{
    c.sql(adicionar("Transacao", "ValorSeguro", "DOUBLE"));
    c.sql(adicionar("Transacao", "ValorOutrasDespesas", "DOUBLE"));
}

void msVersao53(ContextoPasso& c)
{
    c.sql(adicionar("RelatorioTransacao", "CpfCnpj", "TEXT(20)"));
    c.sql(adicionar("RelatorioTransacao", "IeRg", "TEXT(30)"));
}

void msVersao54(ContextoPasso& c)
{
    // Here every person with an ID below -1 is taken as a unit, so -2 and -3 qualify while -1 and
    // all positive IDs do not.
    for (long unidade : lerInteiros(c, QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID < -1"))) {
        const QList<long> existentes = lerInteiros(
            c, QStringLiteral("SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional WHERE "
                              "UnidadeOperacionalID = %1")
                   .arg(unidade));
        // A unit that already has a row keeps its settings. Without this check it would be sent a
        // second row with the values of unit 7.
        if (!existentes.isEmpty()) continue;
        // Copies the settings of unit 7 with the new unit's ID in the first position. The two
        // column lists must match place by place. The columns come partly from steps 34, 35, 36
        // and 46, so those must have run. If unit 7 has no row, the SELECT returns nothing and no
        // row is inserted.
        c.sql(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, SaltoLinhaItem, "
                             "DuplicataLadoLado, FormatacaoNumeroNota, UltimoMesFechado, Agrupamento, "
                             "SaltoLinhaDuplicata, EspacamentoDuplicata, QuantidadeDuplicataPorLinha, MaximoDuplicata, "
                             "AlturaNota, LarguraNota, TamanhoPadrao) SELECT %1, SaltoLinhaItem, DuplicataLadoLado, "
                             "FormatacaoNumeroNota, UltimoMesFechado, Agrupamento, SaltoLinhaDuplicata, "
                             "EspacamentoDuplicata, QuantidadeDuplicataPorLinha, MaximoDuplicata, AlturaNota, "
                             "LarguraNota, TamanhoPadrao FROM ConfiguracaoUnidadeOperacional WHERE "
                             "UnidadeOperacionalID = 7")
                  .arg(unidade));
    }
}

// Besides the report table, this step links entries to PreviaTransacao and PreviaTransacao to
// PlanoConta. In each case the column is added first, since a foreign key cannot name a column
// that does not exist.
void msVersao55(ContextoPasso& c)
{
    c.sql(criar("RelatorioGeralPedido",
                {{"TransacaoID", "LONG"}, {"Data", "DATETIME"}, {"NomePessoa", "TEXT(100)"}, {"CpfCnpj", "TEXT(20)"}, {"IeRg", "TEXT(30)"}, {"TipoPagamento", "TEXT(100)"}, {"CondicaoPagamento", "TEXT(100)"}, {"NomeVendedor", "TEXT(100)"}, {"ValorTotal", "TEXT(50)"}, {"NumeroHD", "TEXT(50)"}}));
    c.sql(adicionar("Lancamento", "PreviaTransacaoID", "LONG"));
    c.sql(fk("FK_Lancamento_PreviaTransacao", "Lancamento", "PreviaTransacaoID", "PreviaTransacao", "PreviaTransacaoID"));
    c.sql(adicionar("PreviaTransacao", "PlanoContaID", "LONG"));
    c.sql(fk("FK_PreviaTransacao_PlanoConta", "PreviaTransacao", "PlanoContaID", "PlanoConta", "PlanoContaID"));
}

void msVersao56(ContextoPasso& c)
{
    c.sql(sqlInserirCampoNota(81, QStringLiteral("Alíquota de ISS")));
    // Only note type 3 receives this field, and the call uses the form with plain numbers instead
    // of lambdas, as a single field needs no computed position.
    inserirCoordenadasPadrao(c, {3}, {81}, 1, 3000, 9500, 8);
}

void msVersao57(ContextoPasso& c)
{
    c.sql(adicionar("Configuracao", "CaminhoLogotipo", "TEXT(255)"));
    c.sql(adicionar("Configuracao", "UtilizarRevendedorConsumidor", "YESNO"));
    c.sql(QStringLiteral("UPDATE Configuracao SET UtilizarRevendedorConsumidor = FALSE"));
    // The arg call pads the number with zeros to two digits, so the names run Campo01, Campo02 up
    // to Campo12. ContratoObjeto below builds its names the same way, and both loops must keep the
    // same range and padding.
    for (int i = 1; i <= 12; ++i)
        c.sql(adicionar("TipoObjeto", QStringLiteral("Campo%1").arg(i, 2, 10, QLatin1Char('0')), "TEXT(13)"));

    c.sql(criar("ConfiguracaoContrato",
                {{"ConfiguracaoContratoID", "CHAVE"}, {"GrupoTrabalho", "LONG"}, {"Titulo", "TEXT(60)"}, {"ObrigarJornadaTrabalho", "YESNO"}, {"CalcularProporcao", "YESNO"}, {"ArredondarProporcao", "YESNO"}, {"ObrigarControleInterno", "YESNO"}, {"ObrigarCaracteristicas", "YESNO"}, {"ObrigarDataInstalacao", "YESNO"}, {"ObrigarNumeroNotaComodato", "YESNO"}, {"ObrigarSistema", "YESNO"}, {"ObrigarHorario", "YESNO"}, {"ObrigarDiaSemana", "YESNO"}}));

    const QList<ColunaDef> contrato = {{"ModeloContrato", "LONG"}, {"ControleInterno", "TEXT(30)"}, {"Clausulas", "MEMO"}, {"TipoContrato", "LONG"}, {"TipoDiaVencimento", "LONG"}, {"Adiantamento", "DOUBLE"}, {"JornadaSegundaSexta", "TEXT(15)"}, {"JornadaSabado", "TEXT(15)"}, {"JornadaDomingoFeriado", "TEXT(15)"}};
    // The dialect is fixed to Access and 57 is this step's own number. The helper's result goes to
    // executar rather than to c.sql, which the other statements of this step use.
    executar(c, sqlAdicionarColunaACada(DialetoPasso::Access, 57, "Contrato", contrato));
    c.sql(adicionar("Lancamento", "ContratoID", "LONG"));

    // The list grows in three stages: fixed columns, then the twelve numbered ones, then the
    // amounts. The order of appending is the order of the columns in the table.
    QList<ColunaDef> objeto = {{"ContratoObjetoID", "CHAVE"}, {"ContratoID", "LONG"}, {"TipoObjetoID", "LONG"}, {"ServicoID", "LONG"}, {"DataInstalacao", "DATE"}, {"DataDesinstalacao", "DATE"}, {"NumeroNotaFiscal", "TEXT(10)"}, {"SistemaUtilizado", "TEXT(50)"}};
    // The names match those added to TipoObjeto above, but the columns here hold 50 characters
    // where those hold 13.
    for (int i = 1; i <= 12; ++i) objeto << C{QStringLiteral("Campo%1").arg(i, 2, 10, QLatin1Char('0')), "TEXT(50)"};
    objeto << C{"ValorUnitario", "DOUBLE"} << C{"Quantidade", "DOUBLE"} << C{"ValorTotal", "DOUBLE"}
           << C{"PorcentagemISS", "DOUBLE"} << C{"ValorProporcional", "DOUBLE"} << C{"ValorISS", "DOUBLE"}
           << C{"OutrasInformacoes", "TEXT(100)"};
    c.sql(criar("ContratoObjeto", objeto));
    c.sql(fk("FK_ContratoObjeto_Contrato", "ContratoObjeto", "ContratoID", "Contrato", "ContratoID"));
    c.sql(fk("FK_ContratoObjeto_TipoObjeto", "ContratoObjeto", "TipoObjetoID", "TipoObjeto", "TipoObjetoID"));
    c.sql(fk("FK_ContratoObjeto_Servico", "ContratoObjeto", "ServicoID", "Servico", "ServicoID"));

    // After step 35 the column is already TEXT(4), so a database that came through that step keeps
    // the same type.
    c.sql(QStringLiteral("ALTER TABLE ContratoAtividade ALTER COLUMN HoraAulaInicial TEXT(4)"));

    c.sql(criar("PessoaResponsavel", {{"PessoaResponsavelID", "CHAVE"}, {"PessoaID", "LONG"}, {"EmpresaID", "LONG"}}));
    c.sql(fk("FK_PessoaResponsavel_Pessoa", "PessoaResponsavel", "PessoaID", "Pessoa", "PessoaID"));
    c.sql(sqlInserirCodigo("ClassePessoa", "ClassePessoaID", 11, QStringLiteral("Responsável")));

    // The table is built in four blocks, each opened by a TEXT(60) column and followed by its
    // TEXT(50) columns. With the key that makes 24 columns. All but the key are text, so amounts
    // and dates must be turned into text before they are stored.
    QList<ColunaDef> cobranca = {{"RelatorioCobrancaID", "CHAVE"}, {"ContratoPrestacaoServico", "TEXT(60)"}};
    for (const char* n : {"ContratoNumeroNota", "ContratoObjeto", "ContratoDataInstacao", "ContratoProporcional",
                          "ContratoIntegral", "ContratoValorTotal"})
        cobranca << C{n, "TEXT(50)"};
    cobranca << C{"VendasPecas", "TEXT(60)"};
    for (const char* n : {"VendasNumeroNota", "VendasDescricao", "VendasQuantidade", "VendasValorUnitario",
                          "VendasValorTotal"})
        cobranca << C{n, "TEXT(50)"};
    cobranca << C{"OutrosServicos", "TEXT(60)"};
    for (const char* n : {"OutrosNumeroNota", "OutrosDescricao", "OutrosQuantidade", "OutrosValorUnitario",
                          "OutrosValorTotal"})
        cobranca << C{n, "TEXT(50)"};
    cobranca << C{"OutrasSaidas", "TEXT(60)"};
    for (const char* n : {"OutrasNumeroNota", "OutrasData", "OutrasDescricao"}) cobranca << C{n, "TEXT(50)"};
    c.sql(criarTrabalho("RelatorioCobranca", cobranca));

    // Dates are kept as TEXT(10), enough for a form such as 31/12/2020, while the amounts stay
    // DOUBLE and can still be summed.
    c.sql(criarTrabalho("RelatorioContrato",
                        {{"RelatorioContratoID", "CHAVE"}, {"Nome", "TEXT(100)"}, {"NumeroContrato", "LONG"}, {"ControleInterno", "TEXT(30)"}, {"DataContrato", "TEXT(10)"}, {"Placa", "TEXT(30)"}, {"DataInstalacao", "TEXT(10)"}, {"ValorMensal", "DOUBLE"}, {"ValorProporcional", "DOUBLE"}, {"DataVigenciaInicial", "TEXT(10)"}, {"DataVigenciaFinal", "TEXT(10)"}}));
}

// Repeats the pattern of steps 43 and 44 twice, once for the ICMS base and once for the IPI base:
// a customer-wide percentage filled with 0, then a table of percentages per customer and product.
// A change to one half usually belongs in the other too.
void msVersao58(ContextoPasso& c)
{
    c.sql(adicionar("RelatorioGeralPedido", "CentroCusto", "TEXT(50)"));
    c.sql(adicionar("RelatorioLancamento", "CentroCusto", "TEXT(50)"));
    c.sql(adicionar("PessoaCliente", "DescontoPadraoBaseICMS", "DOUBLE NOT NULL"));
    c.sql(QStringLiteral("UPDATE PessoaCliente SET DescontoPadraoBaseICMS = 0"));
    c.sql(criar("DescontoClienteProdutoBaseICMS", {{"DesconClienteProdutoBaseICMSID", "CHAVE"}, {"ClienteID", "LONG"}, {"ProdutoID", "LONG"}, {"PercentualDesconto", "DOUBLE"}}));
    c.sql(fk("FK_DescontoClienteProdutoBaseICMS_Cliente", "DescontoClienteProdutoBaseICMS", "ClienteID",
             "PessoaCliente", "PessoaID"));
    c.sql(fk("FK_DescontoClienteProdutoBaseICMS_Produto", "DescontoClienteProdutoBaseICMS", "ProdutoID", "Produto",
             "ProdutoID"));
    c.sql(adicionar("PessoaCliente", "DescontoPadraoBaseIPI", "DOUBLE NOT NULL"));
    c.sql(QStringLiteral("UPDATE PessoaCliente SET DescontoPadraoBaseIPI = 0"));
    c.sql(criar("DescontoClienteProdutoBaseIPI", {{"DescontoClienteProdutoBaseIPIID", "CHAVE"}, {"ClienteID", "LONG"}, {"ProdutoID", "LONG"}, {"PercentualDesconto", "DOUBLE"}}));
    c.sql(fk("FK_DescontoClienteProdutoBaseIPI_Cliente", "DescontoClienteProdutoBaseIPI", "ClienteID", "PessoaCliente",
             "PessoaID"));
    c.sql(fk("FK_DescontoClienteProdutoBaseIPI_Produto", "DescontoClienteProdutoBaseIPI", "ProdutoID", "Produto",
             "ProdutoID"));
}

// Each new number is set to 0 straight away, so products and states that already exist have a
// definite value and calculations do not meet an empty one.
void msVersao59(ContextoPasso& c)
{
    c.sql(adicionar("Produto", "ValorRevenda", "DOUBLE"));
    c.sql(QStringLiteral("UPDATE Produto SET ValorRevenda = 0"));
    c.sql(adicionar("Estado", "PercentualICMS", "DOUBLE"));
    c.sql(QStringLiteral("UPDATE Estado SET PercentualICMS = 0"));
    c.sql(adicionar("Estado", "PercentualICMSRevenda", "DOUBLE"));
    c.sql(QStringLiteral("UPDATE Estado SET PercentualICMSRevenda = 0"));
}

void msVersao60(ContextoPasso& c)
{
    c.sql(adicionar("Configuracao", "AliquotaICMSProduto", "YESNO"));
    c.sql(adicionar("Configuracao", "ImprimirDescontoEspecial", "YESNO"));
    c.sql(sqlInserirCampoNota(82, QStringLiteral("Desconto Especial")));
    // Field 82 is placed on note types 1 and 3 only; type 2 gets the field name in the catalogue
    // but no coordinate from this step.
    inserirCoordenadasPadrao(c, {1, 3}, {82}, 72, 15100, 51, 8);
    c.sql(adicionar("PessoaUsuario", "NovaVersao", "YESNO"));

    // The group table comes before TabelaPreco, whose foreign key needs it. The GrupoTabelaPrecoID
    // columns added to PessoaCliente and Transacao below get no foreign key in this step.
    c.sql(criar("GrupoTabelaPreco", {{"GrupoTabelaPrecoID", "CHAVE"}, {"Descricao", "TEXT(50)"}}));
    // A price row has room for a product and for a service, and both columns may stay empty, so a
    // row can price either kind.
    c.sql(criar("TabelaPreco", {{"TabelaPrecoID", "CHAVE"}, {"GrupoTabelaPrecoID", "LONG"}, {"ProdutoID", "LONG"}, {"ServicoID", "LONG"}, {"ValorVenda", "DOUBLE"}}));
    c.sql(fk("FK_TabelaPreco_GrupoTabelaPreco", "TabelaPreco", "GrupoTabelaPrecoID", "GrupoTabelaPreco",
             "GrupoTabelaPrecoID"));
    c.sql(adicionar("PessoaCliente", "GrupoTabelaPrecoID", "LONG"));
    c.sql(adicionar("Transacao", "GrupoTabelaPrecoID", "LONG"));
    c.sql(adicionar("Transacao", "NotaFiscalManual", "YESNO"));

    c.sql(criar("RelatorioTabelaPreco",
                {{"Referencia", "TEXT(50)"}, {"Descricao", "TEXT(100)"}, {"Marca", "TEXT(50)"}, {"UnidadeMedida", "TEXT(4)"}, {"Valor", "DOUBLE"}, {"ValorDesconto", "DOUBLE"}, {"ValorVenda", "DOUBLE"}, {"NumeroHD", "TEXT(50)"}}));
    c.sql(adicionar("Natureza", "TipoNatureza", "LONG"));
    // Senso 3 must be in place before the account group below, which refers to it through SensoID.
    c.sql(sqlInserirCodigo("Senso", "SensoID", 3, QStringLiteral("Fiscal")));
    c.sql(QStringLiteral("INSERT INTO GrupoConta (GrupoContaID, SensoID, Descricao, Numero, UnidadeOperacionalID) "
                         "VALUES (3, 3, 'Fiscal - Não Financeiro', '3', 7)"));

    // The package is created before its items so that the foreign key on PacoteVendaItem has a
    // table to point to. Quantidade is LONG there, so a package holds whole units only.
    c.sql(criar("PacoteVenda", {{"PacoteVendaID", "CHAVE"}, {"Descricao", "TEXT(100)"}}));
    c.sql(criar("PacoteVendaItem", {{"PacoteVendaItemID", "CHAVE"}, {"PacoteVendaID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "LONG"}}));
    c.sql(fk("FK_PacoteVenda_PacoteVendaItem", "PacoteVendaItem", "PacoteVendaID", "PacoteVenda", "PacoteVendaID"));

    // Quantities, amounts and rates are text columns, so values must be formatted before they are
    // stored, and totals cannot be taken from them without converting back.
    c.sql(criarTrabalho("RelatorioMovimento",
                        {{"RelatorioMovimentoID", "CHAVE"}, {"TransacaoID", "LONG"}, {"Grupo", "TEXT(50)"}, {"Referencia", "TEXT(50)"}, {"Descricao", "TEXT(100)"}, {"Quantidade", "TEXT(10)"}, {"ValorVenda", "TEXT(20)"}, {"ValorDesconto", "TEXT(20)"}, {"ValorVendaLiquida", "TEXT(20)"}, {"AliquotaICMS", "TEXT(10)"}, {"AliquotaISS", "TEXT(10)"}, {"AliquotaIPI", "TEXT(10)"}}));
}

} // namespace

// Only looks up the step and returns a pointer to it; nothing runs until the caller invokes the
// result with a context. The steps build on each other, so they have to be run in rising order of
// version.
FuncaoPasso passos34a60(int versao)
{
    switch (versao) {
    case 34: return msVersao34;
    case 35: return msVersao35;
    case 36: return msVersao36;
    // Versions 37, 39, 40 and 50 share the empty step, so every number from 34 to 60 has an entry
    // and an upgrade can pass through without a gap.
    case 37: return msVersaoVazia;
    case 38: return msVersao38;
    case 39: return msVersaoVazia;
    case 40: return msVersaoVazia;
    case 41: return msVersao41;
    case 42: return msVersao42;
    case 43: return msVersao43;
    case 44: return msVersao44;
    case 45: return msVersao45;
    case 46: return msVersao46;
    case 47: return msVersao47;
    case 48: return msVersao48;
    case 49: return msVersao49;
    case 50: return msVersaoVazia;
    case 51: return msVersao51;
    case 52: return msVersao52;
    case 53: return msVersao53;
    case 54: return msVersao54;
    case 55: return msVersao55;
    case 56: return msVersao56;
    case 57: return msVersao57;
    case 58: return msVersao58;
    case 59: return msVersao59;
    case 60: return msVersao60;
    // Any number outside 34 to 60 gives a null pointer, so the caller must test the result before
    // calling it.
    default: return nullptr;
    }
}

} // namespace schema

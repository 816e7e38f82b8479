#include "parties/ficha_funcionario.h"

#include "parties/listas_funcionario.h"
#include "common/moldura_relatorio.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/report/imagem.h"

#include <QImage>

namespace {

const QString ksTabela = QStringLiteral("RelatorioDiversos");
constexpr double kLinha = 240;
constexpr double kLargura = 10466; // A4 portrait inside 720-twip margins
constexpr double kMeio = kLargura / 2;

QString numeroLinha(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// "##0.00": two decimals, no grouping; a text that is no number prints as 0,00.
QString duasCasas(const QString& texto, bool agrupar)
{
    double v = 0;
    gfLerNumeroBrasil(texto.trimmed(), &v);
    if (agrupar) return gfFormatarValor(v);
    return gfTextoDecimal(v, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString telefone(const QString& legenda, const QString& ddd, const QString& numero)
{
    return legenda + QStringLiteral("(") + ddd + QStringLiteral(") ") + numero;
}

// The labels of one header line: each takes the width left to it.
struct Rotulo {
    const char* nome;
    double esquerda;
    double largura;
};

} // namespace

QString gfClassesFichaFuncionario(bool pbFuncionario, bool pbComprador, bool pbColaborador, bool pbVendedor,
                                  bool pbResponsavel)
{
    QString s;
    if (pbFuncionario) s += QStringLiteral(" Funcionário,");
    if (pbComprador) s += QStringLiteral(" Comprador,");
    if (pbColaborador) s += QStringLiteral(" Colaborador,");
    if (pbVendedor) s += QStringLiteral(" Vendedor,");
    if (pbResponsavel) s += QStringLiteral(" Responsável por empresa,");
    s.chop(1);
    return s;
}

QList<std::pair<QString, QString>> gfTextosFichaFuncionario(const CamposFichaFuncionario& c)
{
    const bool fisica = c.tipoPessoa == 1;
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    return {
        {t("lblEmpresa"), c.empresa},
        {t("lblUnidade"), c.unidade},
        {t("lblTipoPessoa"), fisica ? t("Tipo de Pessoa: Física") : t("Tipo de Pessoa: Jurídica")},
        {t("lblCNPJ"), t("CNPJ/CPF: ") + gfFormatarCpfCnpj(c.cpfCnpj, fisica ? 1 : 2)},
        {t("lblAtividade"), (fisica ? t("Estado Cívil: ") : t("Atividade: ")) + c.atividade},
        {t("lblClassePessoa"), t("Classe Pessoa: ") + c.classes},
        {t("lblCodigo"), t("Código: ") + c.codigo},
        {t("lblNome"), t("Nome/Razão Social: ") + c.nome.toUpper()},
        {t("lblFantasia"), t("Fantasia: ") + c.fantasia.toUpper()},
        {t("lblIE"), t("Inscrição. Municipal: ") + c.inscricaoMunicipal},
        {t("lblIM"), t("Inscr.Est./RG: ") + c.ieRg},
        {t("lblContato"), t("Contato: ") + c.contato},
        {t("lblEmail"), t("Email: ") + c.email},
        {t("lblObs"), c.observacao},
        {t("lblEndereco"), c.logradouro},
        {t("lblNumero"), t("Número: ") + c.numero},
        {t("lblCEP"), t("CEP: ") + gfFormatarCep(c.cep)},
        {t("lblComplemento"), t("Complemento: ") + c.complemento},
        {t("lblBairro"), t("Bairro: ") + c.bairro},
        {t("lblCidade"), t("Cidade: ") + c.cidade},
        {t("lblUF"), t("UF: ") + c.uf},
        {t("lblFone1"), telefone(t("Fone I: "), c.ddd1, c.fone1)},
        {t("lblFone2"), telefone(t("Fone II: "), c.ddd2, c.fone2)},
        {t("lblFone3"), telefone(t("Fone FAX: "), c.ddd3, c.fax)},
        {t("lblReferencia"), c.referencia},
        {t("lblTipoContratacao"), c.clt ? t("Tipo Contratação: CLT") : t("Tipo Contratação: Prestador")},
        {t("lblDeficiencia"), c.deficiencia ? t("Portador de Deficiência:: SIM") : t("Portador de Deficiência:: NÃO")},
        {t("lblRegistro"), t("Registro: ") + c.registro},
        {t("lblSexo"), t("Sexo: ") + c.sexo},
        {t("lblCentroCusto"), t("Centro de Custo: ") + c.centroCusto},
        {t("lblAdmissao"), t("Admissão: ") + c.admissao},
        {t("lblCTPS"), t("CTPS/Série: ") + c.ctps + t("/") + c.serieCtps},
        {t("lblExpedicao"), t("Expedição: ") + c.expedicao},
        {t("lblDemissao"), t("Demissão: ") + c.demissao},
        {t("lblComissao"), t("Comissão: ") + duasCasas(c.comissao, false) + t("%")},
        {t("lblReservista"), t("Reservista: ") + c.reservista},
        {t("lblFerias"), t("Férias: ") + c.ferias},
        {t("lblPIS"), t("PIS/NIT: ") + c.pis},
        {t("lblSalario"), t("Sálario: R$ ") + duasCasas(c.salario, true)},
        {t("lblAlteracaoSalarial"), t("Data da Alteração Salarial: ") + c.dataSalario + t(" - Motivo: ") + c.motivo},
        {t("lblInstrucao"), t("Grau de Instrução: ") + c.instrucao},
        {t("lblFuncao"), t("Função: ") + c.funcao},
        {t("lblDataFuncao"), t("Data: ") + c.dataFuncao},
        {t("lblDataNascimento"), t("Data Nascimento: ") + c.nascimento},
        {t("lblNaturalidade"), t("Naturalidade/UF: ") + c.naturalidade + t("/") + c.naturalidadeUF},
        {t("QtdeDependente"), t("Qtde Dependente: ") + c.dependentes},
        {t("lblTituloEleitor"),
         t("Título Eleitor: ") + c.tituloEleitor + t("   Zona: ") + c.zona + t("   Seção: ") + c.secao},
        {t("lblCartaoVT"), t("Nº Cartão V.Transporte: ") + c.cartaoVT},
        {t("lblMae"), t("Nome da Mãe: ") + c.mae},
        {t("lblPai"), t("Nome do Pai: ") + c.pai},
        {t("lblDescricaoDeficiencia"), c.descricaoDeficiencia},
        {t("lblBanco"), t("Banco: ") + c.banco + t("   Agência: ") + c.agencia + t("   Conta: ") + c.conta},
    };
}

comum::Resultado gfMontarLinhasFichaFuncionario(long plPessoaID)
{
    // The sheet's rows are this workstation's scratch: always written.
    return gfConstruirTrabalho(ksTabela, 1, [&](ConstrucaoTrabalho& trabalho) {
        trabalho.limpar();
        const QStringList titulo{QStringLiteral("Campo01")};
        trabalho.inserir(titulo, {QStringLiteral("ATIVIDADES DESEMPENHADAS")});
        int n = 0;
        for (const pessoas::LinhaLista& l : pessoas::lerAtividadesFuncionario(plPessoaID))
            trabalho.inserir({QStringLiteral("Campo02")},
                             {numeroLinha(++n) + QStringLiteral(" - ") + l.colunas.value(0)});
        trabalho.inserir({}, {});
        trabalho.inserir(titulo, {QStringLiteral("HISTÓRICO ACADÊMICO")});
        n = 0;
        for (const pessoas::LinhaLista& l : pessoas::lerHistoricoFuncionario(plPessoaID))
            trabalho.inserir({QStringLiteral("Campo02"), QStringLiteral("Campo03"), QStringLiteral("Campo04")},
                             {numeroLinha(++n) + QStringLiteral(" - Instituição: ") + l.colunas.value(0),
                              QStringLiteral("Curso: ") + l.colunas.value(1),
                              QStringLiteral("Ano Conclusão: ") + l.colunas.value(2)});
        trabalho.inserir({}, {});
        trabalho.inserir(titulo, {QStringLiteral("EMPRESAS EM SUAS RESPONSABILIDADE")});
        n = 0;
        for (const pessoas::LinhaLista& l : pessoas::lerEmpresasResponsavel(plPessoaID))
            trabalho.inserir({QStringLiteral("Campo02"), QStringLiteral("Campo03")},
                             {numeroLinha(++n) + QStringLiteral(" - Nome/Razão Social: ") + l.colunas.value(1),
                              QStringLiteral("CNPJ: ") + l.colunas.value(0)});
        return kSqlExecutado;
    });
}

report::Dados gfLerLinhasFichaFuncionario()
{
    return report::Dados::daTabelaTrabalho(*goConexao, ksTabela, gsNumeroHD, {QStringLiteral("RelatorioDiversosID")});
}

std::unique_ptr<report::Relatorio> gfCriarRptFunc()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptFunc");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(720, 720, 720, 720);
    report::Secao& s = r->cabecalhoPagina();
    s.nome = QStringLiteral("secCabecalho");
    const auto direita = report::Alinhamento::Direita;
    s.rotulo(QStringLiteral("lblTitulo"), QRectF(1800, 0, kLargura - 3600, 320),
             QStringLiteral("RELATÓRIO DE FICHA DE FUNCIONÁRIO / COLABORADOR"))
        .comTamanho(11)
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    s.especial(QStringLiteral("lblPagina"), QRectF(kLargura - 1300, 0, 500, kLinha), report::Especial::NumeroPagina)
        .alinhado(direita);
    s.rotulo(QStringLiteral("lblDe"), QRectF(kLargura - 780, 0, 280, kLinha), QStringLiteral("de"))
        .alinhado(report::Alinhamento::Centro);
    s.especial(QStringLiteral("lblTotalPaginas"), QRectF(kLargura - 500, 0, 500, kLinha),
               report::Especial::TotalPaginas);
    s.especial(QStringLiteral("lblData"), QRectF(kLargura - 1800, kLinha, 1100, kLinha), report::Especial::Data)
        .alinhado(direita);
    s.especial(QStringLiteral("lblHora"), QRectF(kLargura - 700, kLinha, 700, kLinha), report::Especial::Hora)
        .alinhado(direita);
    double y = 2 * kLinha + 40;
    s.rotulo(QStringLiteral("lblEmpresa"), QRectF(0, y, kMeio, kLinha), QString()).comNegrito();
    s.rotulo(QStringLiteral("lblUnidade"), QRectF(kMeio, y, kMeio, kLinha), QString());
    y += kLinha + 60;

    auto titulo = [&](const char* nome, const char* texto) {
        s.linha(QStringLiteral("lin") + QLatin1String(nome), QPointF(0, y), QPointF(kLargura, y));
        y += 40;
        s.rotulo(QLatin1String(nome), QRectF(0, y, kLargura, kLinha), QString::fromUtf8(texto)).comNegrito();
        y += kLinha;
    };
    auto linha = [&](std::initializer_list<Rotulo> rotulos) {
        for (const Rotulo& l : rotulos)
            s.rotulo(QLatin1String(l.nome), QRectF(l.esquerda, y, l.largura, kLinha), QString());
        y += kLinha;
    };
    // The photo stands beside the general data.
    const double foto = 8800;
    const double meioGeral = 4400;
    titulo("lblDadosGerais", "DADOS GERAIS");
    s.imagem(QStringLiteral("imgLogotipo"), QRectF(foto, y, kLargura - foto, 7 * kLinha));
    linha({{"lblTipoPessoa", 0, meioGeral}, {"lblCNPJ", meioGeral, foto - meioGeral}});
    linha({{"lblCodigo", 0, meioGeral}, {"lblClassePessoa", meioGeral, foto - meioGeral}});
    linha({{"lblNome", 0, foto}});
    linha({{"lblFantasia", 0, foto}});
    linha({{"lblIM", 0, meioGeral}, {"lblIE", meioGeral, foto - meioGeral}});
    linha({{"lblContato", 0, meioGeral}, {"lblEmail", meioGeral, foto - meioGeral}});
    linha({{"lblAtividade", 0, foto}});
    s.rotulo(QStringLiteral("lblTituloObservacao"), QRectF(0, y, 1500, kLinha), QStringLiteral("Observação"))
        .comNegrito();
    s.rotulo(QStringLiteral("lblObs"), QRectF(1500, y, kLargura - 1500, kLinha), QString());
    y += kLinha;

    titulo("lblTituloEndereco", "ENDEREÇO");
    linha({{"lblEndereco", 0, 7000}, {"lblNumero", 7000, kLargura - 7000}});
    linha({{"lblComplemento", 0, kMeio}, {"lblCEP", kMeio, kMeio}});
    linha({{"lblBairro", 0, 4000}, {"lblCidade", 4000, 4400}, {"lblUF", 8400, kLargura - 8400}});
    linha({{"lblFone1", 0, 3500}, {"lblFone2", 3500, 3500}, {"lblFone3", 7000, kLargura - 7000}});
    s.rotulo(QStringLiteral("lblTituloReferencia"), QRectF(0, y, 2000, kLinha), QStringLiteral("Ponto de Referência"))
        .comNegrito();
    s.rotulo(QStringLiteral("lblReferencia"), QRectF(2000, y, kLargura - 2000, kLinha), QString());
    y += kLinha;

    titulo("lblTituloComplementares", "DADOS COMPLEMENTARES");
    linha({{"lblTipoContratacao", 0, kMeio}, {"lblDeficiencia", kMeio, kMeio}});
    linha({{"lblRegistro", 0, kMeio}, {"lblSexo", kMeio, kMeio}});
    linha({{"lblCentroCusto", 0, kMeio}, {"lblAdmissao", kMeio, kMeio}});
    linha({{"lblCTPS", 0, kMeio}, {"lblExpedicao", kMeio, kMeio}});
    linha({{"lblDemissao", 0, kMeio}, {"lblComissao", kMeio, kMeio}});
    linha({{"lblReservista", 0, kMeio}, {"lblFerias", kMeio, kMeio}});
    linha({{"lblPIS", 0, kMeio}, {"lblSalario", kMeio, kMeio}});
    linha({{"lblAlteracaoSalarial", 0, kLargura}});
    linha({{"lblInstrucao", 0, kMeio}, {"lblFuncao", kMeio, kMeio}});
    linha({{"lblDataFuncao", 0, kMeio}, {"lblDataNascimento", kMeio, kMeio}});
    linha({{"lblNaturalidade", 0, kMeio}, {"QtdeDependente", kMeio, kMeio}});
    linha({{"lblTituloEleitor", 0, kLargura}});
    linha({{"lblCartaoVT", 0, kLargura}});
    linha({{"lblMae", 0, kMeio}, {"lblPai", kMeio, kMeio}});
    linha({{"lblBanco", 0, kLargura}});
    s.rotulo(QStringLiteral("lblTituloDeficiencia"), QRectF(0, y, 2400, kLinha),
             QStringLiteral("Descrição da Deficiência"))
        .comNegrito();
    s.rotulo(QStringLiteral("lblDescricaoDeficiencia"), QRectF(2400, y, kLargura - 2400, kLinha), QString());
    y += kLinha + 40;
    s.linha(QStringLiteral("linFimCabecalho"), QPointF(0, y), QPointF(kLargura, y));
    s.altura = y + 80;

    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = kLinha + 20;
    d.campo(QStringLiteral("Text1"), QRectF(0, 0, kLargura, kLinha), QStringLiteral("Campo01")).comNegrito();
    d.campo(QStringLiteral("Text2"), QRectF(200, 0, 5200, kLinha), QStringLiteral("Campo02"));
    d.campo(QStringLiteral("Text3"), QRectF(5500, 0, 3000, kLinha), QStringLiteral("Campo03"));
    d.campo(QStringLiteral("Text4"), QRectF(8600, 0, kLargura - 8600, kLinha), QStringLiteral("Campo04"));

    report::Secao& rodape = r->rodapePagina();
    rodape.nome = QStringLiteral("Section3");
    rodape.linha(QStringLiteral("linRodape"), QPointF(0, 40), QPointF(kLargura, 40));
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(0, 80, kLargura, kLinha), QString()).comTamanho(7);
    rodape.altura = 80 + kLinha;
    return r;
}

void gfPreencherRptFunc(report::Relatorio& r, const CamposFichaFuncionario& c)
{
    for (const auto& [nome, texto] : gfTextosFichaFuncionario(c)) r.definirTexto(nome, texto);
    r.controle(QStringLiteral("imgLogotipo")).imagem =
        c.caminhoFoto.trimmed().isEmpty() ? QImage() : report::carregarImagem(c.caminhoFoto);
    r.definirTexto(QStringLiteral("lblZelk"), gfTextoRodapeRelatorio());
}

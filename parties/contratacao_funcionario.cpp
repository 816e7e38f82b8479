#include "parties/contratacao_funcionario.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

namespace pessoas {

namespace {

bool existe(const QString& tabela, long id)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT PessoaID FROM %1 WHERE PessoaID = ?").arg(tabela),
                                            {qlonglong(id)});
    const bool achou = !rs.eof();
    rs.fechar();
    return achou;
}

QVariant decimal(double v) { return QVariant(gfArredondar(v, 2)); }

} // namespace

DadosContratacao lerContratacao(long plPessoaID)
{
    DadosContratacao d;
    const QVariantList id{qlonglong(plPessoaID)};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT BancoID, Agencia, Numero FROM PessoaDadoBancario WHERE PessoaID = ?"), id);
    if (!rs.eof()) {
        d.temDadoBancario = true;
        d.bancoID = gfTratarNuloInteiro(rs.campo(0));
        d.agencia = gfTextoValor(gfTratarNuloTexto(rs.campo(1)));
        d.numeroConta = gfTextoValor(gfTratarNuloTexto(rs.campo(2)));
    }
    rs.fechar();
    rs = goConexao->consultar(QStringLiteral("SELECT * FROM PessoaFuncionario WHERE PessoaID = ?"), id);
    if (!rs.eof()) {
        auto texto = [&](const char* c) { return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(c)))); };
        auto inteiro = [&](const char* c) { return long(gfTratarNuloInteiro(rs.campo(QLatin1String(c)))); };
        auto data = [&](const char* c) { return rs.campo(QLatin1String(c)).toDate(); };
        d.temFuncionario = true;
        d.portadoraDeficiencia = rs.campo(QStringLiteral("PortadoraDeficiencia")).toBool();
        if (const db::Valor salario = rs.campo(QStringLiteral("Salario")); !salario.isNull())
            d.salario = gfTratarNuloNumero(salario);
        d.percentualComissao = gfTratarNuloNumero(rs.campo(QStringLiteral("PercentualComissao")));
        d.sexo = int(inteiro("Sexo"));
        d.numeroInscricao = texto("NumeroInscricao");
        d.numeroRegistro = texto("NumeroRegistro");
        d.numeroCTPS = texto("NumeroCTPS");
        d.serieCTPS = texto("SerieCTPS");
        d.dataAdmissao = data("DataAdmissao");
        d.dataDemissao = data("DataDemissao");
        d.dataCTPS = data("DataCTPS");
        d.numeroReservista = texto("NumeroReservista");
        d.dataFerias = data("DataFerias");
        d.dataSalario = data("DataSalario");
        d.dataFuncao = data("DataFuncao");
        d.numeroDependente = int(inteiro("NumeroDependente"));
        d.naturalidade = texto("Naturalidade");
        d.naturalidadeUF = texto("NaturalidadeUF");
        d.tituloEleitor = texto("TituloEleitor");
        d.tituloEleitorZona = texto("TituloEleitorZona");
        d.tituloEleitorSecao = texto("TituloEleitorSecao");
        d.numeroCartaoVT = texto("NumeroCartaoVT");
        d.nomeMae = texto("NomeMae");
        d.nomePai = texto("NomePai");
        d.descricaoDeficiencia = texto("DescricaoDeficiencia");
        d.motivoAcertoID = inteiro("MotivoAcertoID");
        d.grauInstrucaoID = inteiro("GrauInstrucaoID");
        d.funcaoID = inteiro("FuncaoID");
        d.centroCustoID = inteiro("CentroCustoID");
        d.tipoContratacao = inteiro("TipoContratacaoID") == kContratacaoCLT ? kContratacaoCLT : kContratacaoPrestador;
    }
    rs.fechar();
    return d;
}

comum::Resultado gravarContratacao(long plPessoaID, const DadosContratacao& d, qint16 piPermissao)
{
    const qlonglong id = plPessoaID;
    // A commission below zero would turn the seller's commissions into charges.
    const struct {
        double valor;
        const char* campo;
        const char* rotulo;
    } numeros[] = {{d.percentualComissao, "txtPercentualComissao", "Comissão"},
                   {double(d.numeroDependente), "txtNDependente", "Nº Dep."},
                   {d.salario.value_or(0), "txtSalario", "Salário"}};
    for (const auto& n : numeros)
        if (gfArredondar(n.valor, 2) < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(n.rotulo)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           QString::fromLatin1(n.campo));
    return comum::gravarEmTransacao([&] {
        int r = kSqlErro;
        // An update that finds no row changes nothing; that is no save.
        if (existe(QStringLiteral("PessoaDadoBancario"), plPessoaID) && existe(QStringLiteral("PessoaFuncionario"), plPessoaID) && existe(QStringLiteral("Pessoa"), plPessoaID))
            r = gfExecutarSQL(QStringLiteral("UPDATE PessoaDadoBancario SET Numero = ?, Agencia = ?, BancoID = ? "
                                             "WHERE PessoaID = ?"),
                              piPermissao, true,
                              {textoOuNulo(d.numeroConta), textoOuNulo(d.agencia), idOuNulo(d.bancoID), id});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(
                QStringLiteral(
                    "UPDATE PessoaFuncionario SET TipoContratacaoID = ?, PortadoraDeficiencia = ?, MotivoAcertoID = ?, "
                    "Sexo = ?, DataCTPS = ?, NumeroReservista = ?, DataFerias = ?, DataSalario = ?, DataFuncao = ?, "
                    "NumeroDependente = ?, Naturalidade = ?, NaturalidadeUF = ?, TituloEleitor = ?, "
                    "TituloEleitorZona = ?, TituloEleitorSecao = ?, NumeroCartaoVT = ?, NomeMae = ?, NomePai = ?, "
                    "DescricaoDeficiencia = ?, CentroCustoID = ?, Salario = ?, PercentualComissao = ?, "
                    "NumeroInscricao = ?, NumeroRegistro = ?, NumeroCTPS = ?, SerieCTPS = ?, DataAdmissao = ?, "
                    "DataDemissao = ?, GrauInstrucaoID = ?, FuncaoID = ? WHERE PessoaID = ?"),
                piPermissao, true,
                {d.tipoContratacao, d.portadoraDeficiencia ? 1 : 0, idOuNulo(d.motivoAcertoID), idOuNulo(d.sexo),
                 dataOuNulo(d.dataCTPS), textoOuNulo(d.numeroReservista), dataOuNulo(d.dataFerias),
                 dataOuNulo(d.dataSalario), dataOuNulo(d.dataFuncao), d.numeroDependente, textoOuNulo(d.naturalidade),
                 textoOuNulo(d.naturalidadeUF), textoOuNulo(d.tituloEleitor), textoOuNulo(d.tituloEleitorZona),
                 textoOuNulo(d.tituloEleitorSecao), textoOuNulo(d.numeroCartaoVT), textoOuNulo(d.nomeMae),
                 textoOuNulo(d.nomePai), textoOuNulo(d.descricaoDeficiencia), idOuNulo(d.centroCustoID),
                 d.salario ? decimal(*d.salario) : QVariant(), decimal(d.percentualComissao),
                 textoOuNulo(d.numeroInscricao), textoOuNulo(d.numeroRegistro), textoOuNulo(d.numeroCTPS),
                 textoOuNulo(d.serieCTPS), dataOuNulo(d.dataAdmissao), dataOuNulo(d.dataDemissao),
                 idOuNulo(d.grauInstrucaoID), idOuNulo(d.funcaoID), id});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?"), piPermissao,
                              true, {dataOuNulo(d.dataNascimento), id});
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas

#include "docprint/carrega_fci.h"

#include "docprint/arquivo_fci.h"
#include "docprint/configuracao.h"
#include "docprint/erro.h"
#include "docprint/leitura.h"
#include "docprint/numeros.h"

#include <QFile>
#include <QFileInfo>

namespace lumidoc {

namespace {

QString campoFci(const Registro& r, const char* nome) { return r.texto(QString::fromLatin1(nome)); }

void erroInesperadoFci(const QString& texto)
{
    try {
        ShowMessageDialog(QStringLiteral("Ocorreu um erro inesperado!\r") + texto);
    } catch (...) {
        // A dialog that cannot be shown must not turn the failure into a crash.
    }
}

bool executarFci(const QString& xml, const QString& arquivo, const registro::Registro& registro)
{
    if (!QFileInfo(xml).isFile()) {
        ShowMessageDialog(QStringLiteral("NF-e inexistente!\r") + xml);
        return false;
    }
    if (mesmoArquivo(arquivo, xml)) {
        ShowMessageDialog(QStringLiteral("O arquivo FCI não pode ser o próprio arquivo da NF-e!\r") + arquivo);
        return false;
    }
    OpcoesLeitura leitura;
    leitura.comProtocolo = false;
    const NotaDanfe nota = lerNotaDanfe(xml, leitura);
    if (nota.vazia) {
        ShowMessageDialog(QStringLiteral(
            "Não foram encontrados dados para emissão do DANFE.\r"
            "Você deve emitir o DANFE através do Arquivo de Distribuição (..\\nfe\\arquivos\\procNFe)."));
        return false;
    }
    const Registro& c = nota.cabecalho;
    DeclaranteFci d;
    d.cnpj = campoFci(c, "emit_CNPJ");
    d.nome = campoFci(c, "emit_xNome");
    d.inscricaoEstadual = campoFci(c, "emit_IE");
    d.endereco = (campoFci(c, "enderEmit_xLgr") + campoFci(c, "enderEmit_nro") + campoFci(c, "enderEmit_xCpl")
                  + campoFci(c, "enderEmit_xBairro"))
                     .left(254);
    d.cep = campoFci(c, "enderEmit_CEP");
    d.municipio = campoFci(c, "enderEmit_xMun");
    d.uf = campoFci(c, "enderEmit_UF");
    QList<BemFci> bens;
    for (const ItemDanfe& item : nota.itens) {
        const Registro& i = item.campos;
        BemFci b;
        b.descricao = campoFci(i, "xProd");
        b.ncm = campoFci(i, "NCM");
        b.codigo = campoFci(i, "cProd");
        b.gtin = campoFci(i, "cEANTrib");
        b.unidade = LookupFciUnit(campoFci(i, "uCom"), registro);
        b.valorSaida = lerReal(campoFci(i, "vUnCom")).value_or(0);
        bens << b;
    }
    if (const auto erro = gravarArquivoFci(arquivo, arquivoFci(d, bens))) {
        erroInesperadoFci(*erro);
        return false;
    }
    return true;
}

} // namespace

QString LookupFciUnit(const QString& unidade, const registro::Registro& registro)
{
    const QString mapa = ReadNfeSetting(registro, QStringLiteral("PathFciUnd"), QString());
    if (mapa.isEmpty()) return unidade;
    QFile f(mapa);
    if (!QFileInfo(mapa).isFile() || !f.open(QIODevice::ReadOnly)) {
        mostrarMensagem(QStringLiteral("PATH FCI - COVERTE UNIDADE NÃO ENCONTRADO\rParametro 'PathFciUnd'.\r") + mapa);
        return unidade;
    }
    const QStringList linhas = QString::fromUtf8(f.read(1024 * 1024)).split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (linha.trimmed().isEmpty() || igual < 0) continue;
        if (linha.left(igual).trimmed() == unidade) return linha.mid(igual + 1).trimmed();
    }
    return unidade;
}

bool CarregaFCI(const QString& xml, const QString& arquivo, const registro::Registro& registro)
{
    try {
        return executarFci(xml, arquivo, registro);
    } catch (const ErroLumidoc& e) {
        erroInesperadoFci(e.descricao());
    } catch (const std::exception& e) {
        erroInesperadoFci(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        erroInesperadoFci(QStringLiteral("erro desconhecido"));
    }
    return false;
}

} // namespace lumidoc

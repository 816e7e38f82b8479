#include "common/telas/exibicao_relatorios.h"

#include "common/globais.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/ui/dialogos.h"

#include <QApplication>

void gfMostrarErroRelatorio(ErroRelatorioDesign peTratamento, const QString& psDescricao)
{
    const auto plataforma = [&] {
        ui::dialogos().mensagem(psDescricao, ui::Botoes::Ok, ui::Icone::Critico, gsTituloSistema);
    };
    switch (peTratamento) {
    case ErroRelatorioDesign::MensagemPlataforma: plataforma(); break;
    case ErroRelatorioDesign::TamanhoPapel:
        ui::dialogos().mensagem(QStringLiteral("O tamanho do papel deve ser configurado como A4."), ui::Botoes::Ok,
                                ui::Icone::Critico, QStringLiteral("Tamanho do papel incorreto."));
        break;
    case ErroRelatorioDesign::ErroAoGerar:
        ui::dialogos().mensagem(QStringLiteral("Erro ao gerar o relatório - ") + psDescricao, ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        break;
    case ErroRelatorioDesign::DescricaoEPlataforma:
        ui::dialogos().mensagem(psDescricao, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        plataforma();
        break;
    case ErroRelatorioDesign::SomenteDescricao:
        ui::dialogos().mensagem(psDescricao, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        break;
    }
}

bool gfExibirRelatorio(report::Relatorio& r, const report::Dados& pDados, ErroRelatorioDesign peTratamento,
                       DestinoRelatorio peDestino)
{
    try {
        if (peDestino == DestinoRelatorio::Impressora)
            report::imprimir(r, pDados, true);
        else
            report::visualizar(r, pDados);
        return true;
    } catch (const report::ErroRelatorio& e) {
        gfMostrarErroRelatorio(peTratamento, e.descricao());
    } catch (const std::exception& e) {
        gfMostrarErroRelatorio(peTratamento, QString::fromUtf8(e.what()));
    }
    return false;
}

CursorRelatorio::CursorRelatorio()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorRelatorio::~CursorRelatorio()
{
    QApplication::restoreOverrideCursor();
}

bool gfConfirmarImpressao()
{
    return ui::dialogos().mensagem(ksConfirmaImpressao, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
           == ui::Resposta::Sim;
}
